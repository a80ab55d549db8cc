#pragma once
// "导出数据到总部": a branch packs its partners, case records and documents
// for its head office, under the name of the store that stands for the
// branch (本分店标识, chosen with SpeedButton6 through "分店仓库选择").
// Registered as "TFfdtozb".

#include "client/exchange/export_frame.h"

namespace kalvo::client {

inline const QString kNoBranchName = QStringLiteral("请先选择本分店的全名，以便总部导入数据时加以区分。");

class TFfdtozb : public ExportFrame
{
    Q_OBJECT

public:
    TFfdtozb(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButton6Click(); // choose the branch's store

protected:
    bool readyToExport() override;
    QString proposedName() const override;

private:
    QLineEdit *Edit3;
};

} // namespace kalvo::client
