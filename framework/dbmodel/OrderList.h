#pragma once
// The orders a definition can be given, in the order of sortOrders.
#include "dbmodel/OrderRep.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"

class OrderList : public Root {
public:
    OrderList();
    // Named as its owner names it, with no second copy of the name.
    explicit OrderList(const char* name);
    ~OrderList() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;

    void copyListTo(OrderList* dest) const;
    OrderRep* find(const char* orderName) const;
    void setOrder(const char* orderName, const char* text, int a, int b, const char* target, const char* parameters,
                  int fa, int fb);
    void addOrder(OrderRep* order);
    void removeOrder(const char* orderName);
    void removeOrderRep(OrderRep* order);
    int replaceOrder(const char* orderName, OrderRep* order);
    int swap(int i, int j);
    void sortOrders();

    DArray<OrderRep> orders;
};
