#pragma once
// The frame of the two export windows: the options (restored on show,
// stored on close), the date boxes a period radio button enables, the status
// line, the export and close buttons, and the export itself. The export
// refuses while unaudited documents exist, asks for the archive, empties the
// out folder under the exchange lock, lets the server stage the package,
// checks that it did, packs it with the main window's archive handlers and
// then advances the markers to the counters read before the server's call:
// rows saved meanwhile go with the next export. The window is enabled again
// on every path.

#include "client/exchange/exchange_settings.h"
#include "client/exchange/export_options.h"
#include "client/shell/form_dialog.h"
#include "platform/dialup/dial_up_service.h"

#include <memory>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace kalvo::client {

class ClientContext;

inline const QString kUnauditedDocuments = QStringLiteral("还有些单据没有审核，请审核所有单据后再进行数据导出。");
inline const QString kExportFailed = QStringLiteral("操作失败。");
inline const QString kExportDone = QStringLiteral("数据导出完成。");

class ExportFrame : public FormDialog
{
    Q_OBJECT

public:
    ExportFrame(ClientContext &context, const ExportForm &form, std::unique_ptr<dialup::DialUpService> dialUp,
                QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButton4Click(); // export
    ExportChecks checks() const;

    // Called between the server's reply and the packing (a test seam: a row
    // saved here must not be covered by the markers).
    std::function<void()> afterServerCall;

protected:
    // Builders for the windows' own controls, named by objectName.
    QCheckBox *addCheckBox(const QString &name, const QString &caption);
    QRadioButton *addRadioButton(const QString &name, const QString &caption, bool checked = false);
    // The edits `from` and `to` with their pickers, enabled while `period`
    // is checked; the radios of `group` follow it on every click.
    QWidget *addPeriod(const QList<QRadioButton *> &group, QRadioButton *period, const QString &from, const QString &to,
                       const QString &fromPicker, const QString &toPicker);
    // The case-record radios RadioButton12 to RadioButton14 on `line` of
    // `grid`, with the period edits `from` and `to` below them.
    void addCaseRecords(QGridLayout &grid, int line, const QString &from, const QString &to);
    // GroupBox2: the documents since the last export, all or of a period
    // (Edit1, Edit2), by the radios named in that order.
    QGroupBox *addDocumentsBox(const QString &fresh, const QString &all, const QString &period);
    // A row of radio buttons that exclude each other only.
    static QWidget *RadioRow(const QList<QRadioButton *> &radios);
    // Lays out the frame around the window's two group boxes and its extra row.
    void layOut(QGroupBox *options, QGroupBox *documents, QLayout *extra = nullptr);

    // The window's own refusal before the file dialog; true to go on.
    virtual bool readyToExport() { return true; }
    virtual QString proposedName() const = 0;

    void done(int result) override;

    ClientContext &context_;
    const ExportForm &form_;
    ExchangeSettings settings_;
    QLabel *Label2;

private:
    struct Period {
        QRadioButton *period;
        QList<QWidget *> controls;
    };

    void followPeriods();
    void restoreOptions();
    void storeOptions();
    QString chooseArchive();
    void exportInto(const QString &archive);
    bool stageOnServer(const QString &outFolder, const ExportChecks &checks);
    bool pack(const QString &outFolder, const QString &archive);

    std::unique_ptr<dialup::DialUpService> dialUp_;
    QHash<QString, QAbstractButton *> buttons_;
    QHash<QString, QLineEdit *> edits_;
    QList<Period> periods_;
    QToolButton *exportButton_;
    QToolButton *quitButton_;
};

} // namespace kalvo::client
