#pragma once
// The frame of the two import windows: the dial-up panel at the top, the
// blue status line Label2 (the window's note on show), SpeedButton4
// "导入数据(&I)" runs the import (import_run.h), SpeedButton5 "退出(&Q)" and
// Esc close, and the help button SpeedButton6 stays hidden. Client area
// 522 × 121, fixed, centred over the main window.

#include "client/exchange/import_run.h"
#include "client/shell/form_dialog.h"
#include "platform/dialup/dial_up_service.h"

#include <memory>

class QLabel;

namespace kalvo::client {

class ImportFrame : public FormDialog
{
    Q_OBJECT

public:
    ImportFrame(ClientContext &context, const ImportKind &kind, std::unique_ptr<dialup::DialUpService> dialUp,
                QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButton4Click();

    QLabel *Label2;

private:
    ClientContext &context_;
    const ImportKind &kind_;
    std::unique_ptr<dialup::DialUpService> dialUp_;
};

// The head office imports a branch's archive.
class TFgetfddata : public ImportFrame
{
    Q_OBJECT

public:
    TFgetfddata(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent = nullptr)
        : ImportFrame(context, BranchArchiveImport(), std::move(dialUp), parent)
    {}
};

// A branch imports its head office's archive.
class TFdralldata : public ImportFrame
{
    Q_OBJECT

public:
    TFdralldata(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent = nullptr)
        : ImportFrame(context, HeadOfficeArchiveImport(), std::move(dialUp), parent)
    {}
};

} // namespace kalvo::client
