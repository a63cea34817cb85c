#pragma once
// The database's DIS PDU definitions ("DIS-MSG", kind 87) with the DIS settings, the DIS
// interface definitions and the folders of sent and received PDUs; read and written
// inline or in the side file "PduReps.db".
#include <cstdio>

#include "network/DisSetup.h"
#include "network/ExchangeRecordList.h"
#include "network/InterfaceDefList.h"
#include "network/PduRep.h"

class PduList : public ExchangeRecordList<PduList, PduRep, PduDefList, DisSetup> {
public:
    static constexpr int kKind = 87;

    PduList();
    ~PduList() override;

    // A record of the list is deleted and forgotten by the others; any other record, a
    // point among them, is dropped by the records and definitions. 1 when it was a record.
    int remove(BaseObj* record);
    void assignIds();

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
};
