#pragma once
// The configuration window "系统配置": the account set's settings on seven
// pages, each control named by its key (system_configuration.h). It opens on
// "本单位信息" with "Edit1" focused; Enter in a text or spin box moves to the
// next control, in the level grid to the next column and from the rate to
// the points of the next row. "确定(&O)" checks the points per purchase and
// the level rows (ConfigurationRefusal) and sends every setting to `xtpz`; a
// reply other than "true" is shown ("false" as "操作失败。") and the window
// stays. "取消(&C)" and Esc close without saving.

#include "client/shell/form_dialog.h"

class QTabWidget;
class QTableWidget;

namespace kalvo::client {

class ConfigurationValues;
class RemoteData;

class TFsystemconfig : public FormDialog
{
    Q_OBJECT

public:
    explicit TFsystemconfig(RemoteData &server, QWidget *parent = nullptr);

    QTabWidget &pages() const { return *pages_; }
    QTableWidget &levelGrid() const { return *levels_; }

    void FormShow() override;
    // "确定(&O)".
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *companyPage();
    QWidget *numberingPage();
    QWidget *startUpPage();
    QWidget *printingPage();
    QWidget *discountPage();
    QWidget *queryPage();
    QWidget *otherPage();
    QTableWidget *buildLevelGrid();

    void showValues(const ConfigurationValues &values);
    ConfigurationValues typedValues() const;
    void moveInGrid();

    RemoteData &server_;
    QTabWidget *pages_;
    QTableWidget *levels_;
};

} // namespace kalvo::client
