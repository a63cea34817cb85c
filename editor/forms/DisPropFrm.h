#pragma once
// The frame of the DIS link: the link's settings on the first page, and the map from
// DIS entity types to models on the second, whose edits go into the map at once.

#include "forms/PropFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class EntityType;

class TDisPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TDisPropFrm(QWidget* owner);

    void load() override;
    void Save() override;
    // No entry is being edited (Load and New of the main window).
    void resetCurrentEntry();
    EntityType* currentEntry() const { return currentEntry_; }

    void cb_DisDisabledClick();
    void bt_ipClick();
    void MappingShow();
    void cb_kindChange();
    void lb_typeListClick();
    void bt_new_typeClick();
    void bt_del_typeClick();
    void cb_domainChange();
    void cb_countryChange();
    void cb_categoryChange();
    void cb_modelChange();
    void bt_updateClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Refill { Full, Domains, Countries, Categories, KindOnly };
    void fillTypeList();
    void showEntry(Refill what);
    // A part from its combo: -1 for "*", the chosen item's value, else as it was.
    void partFromCombo(QComboBox* combo, int16_t& part);

    EntityType* currentEntry_ = nullptr;

    QTabWidget* pages_ = nullptr;
    QWidget* settingsPage_ = nullptr;
    QWidget* Mapping = nullptr;
    QLabel *lb_disver = nullptr, *lb_ip = nullptr, *lb_port = nullptr, *lb_endian = nullptr;
    QComboBox* cb_disver = nullptr;
    QLineEdit* tf_ip_addr = nullptr;
    QToolButton* bt_ip = nullptr;
    QLineEdit* tf_port = nullptr;
    QComboBox* cb_endian = nullptr;
    QGroupBox* gb_settings = nullptr;
    QLineEdit *tf_siteId = nullptr, *tf_appId = nullptr, *tf_exoId = nullptr;
    QGroupBox* gb_options = nullptr;
    QComboBox* cb_cType = nullptr;
    QLineEdit* tf_ghost = nullptr;
    QCheckBox* cb_DisDisabled = nullptr;

    QComboBox* cb_kind = nullptr;
    QListWidget* lb_typeList = nullptr;
    QToolButton *bt_new_type = nullptr, *bt_del_type = nullptr;
    QLineEdit* tf_kind = nullptr;
    QComboBox *cb_domain = nullptr, *cb_country = nullptr, *cb_category = nullptr;
    QLineEdit *tf_sub_category = nullptr, *tf_specific = nullptr, *tf_extra = nullptr;
    QComboBox* cb_model = nullptr;
    QPushButton* bt_update = nullptr;
};
