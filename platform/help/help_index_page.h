#pragma once
// The index of the help window: the words of the guide's index in order,
// narrowed as a word is typed to those that hold it ("备份" lists "数据备份"
// too), the best match chosen; Enter, or a click on a word, shows its page.

#include <QWidget>

class QLineEdit;
class QListView;
class QModelIndex;

namespace kalvo::help {

class HelpBook;

class HelpIndexPage : public QWidget
{
    Q_OBJECT

public:
    explicit HelpIndexPage(HelpBook &book, QWidget *parent = nullptr);

Q_SIGNALS:
    void pageChosen(const QUrl &page);

private:
    void narrow();
    void choose(const QModelIndex &word);

    HelpBook &book_;
    QLineEdit *typed_;
    QListView *words_;
};

} // namespace kalvo::help
