#pragma once
// "导出总部的数据": the head office packs its partners, goods and stock,
// staff, subjects, operators with their rights, case records and documents
// for its branches. Registered as "TFdcalldata".

#include "client/exchange/export_frame.h"

namespace kalvo::client {

class TFdcalldata : public ExportFrame
{
    Q_OBJECT

public:
    TFdcalldata(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent = nullptr);

protected:
    QString proposedName() const override;
};

} // namespace kalvo::client
