#pragma once
// The progress window of archives: a dialog frame without border icons that
// stays on top, centred on the screen (made without a parent, so that it
// stays enabled while its caller disables the main window). The caller sets its caption and HintMode
// and shows it without waiting; "数据备份恢复" shows the page "backuphint"
// (percentage, file name and progress bar, fed by the archive's progress),
// the other modes the page "ybhint" with a fixed waiting text and a running
// animation. setHintMode() on a shown window switches its page at once.

#include <QDialog>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace kalvo::client {

inline const QString kHintArchiving = QStringLiteral("数据备份恢复");
inline const QString kHintPreparingBackup = QStringLiteral("准备备份数据");
inline const QString kHintPreparingExport = QStringLiteral("准备导出数据");
inline const QString kHintVerifying = QStringLiteral("验证数据");

class Tfmyhint : public QDialog
{
    Q_OBJECT

public:
    explicit Tfmyhint(const QString &caption, const QString &hintMode, QWidget *parent = nullptr);

    const QString &HintMode() const { return hintMode_; }
    void setHintMode(const QString &mode);
    // The archive's progress: the percentage, the file being written.
    void showProgress(const QString &fileName, int percent);
    // A result text ("备份完成。") in place of the file name.
    void showResult(const QString &text);
    // Shows the window and paints it before the caller's work blocks the loop.
    void showNow();

    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QProgressBar *ProgressBar1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Chooses the page and text by HintMode.
    void FormShow();

    QString hintMode_;
    QStackedWidget *pages_;
    QProgressBar *animation_;
};

} // namespace kalvo::client
