#pragma once
// Choosing the values of the entry window's header fields: a category path,
// a date from the field's picker, a record from the record chooser (with the
// customer's profile and member discount on sales), a value from a pick
// list, or only a move to the next control. A viewed document shows the
// chosen partner, employee or receivable document.

#include <QString>

#include <functional>

class QWidget;

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

class ClientContext;
class EntryDocument;
class HeaderFields;
class WindowRegistry;
struct LayoutRow;

class HeaderChoosing
{
public:
    // `moveOn` moves the focus on from a control to the next one in tab order.
    HeaderChoosing(ClientContext &context, const WindowRegistry &windows, EntryDocument &document, HeaderFields &fields,
                   std::function<void(QWidget *from)> moveOn);

    // Chooses for the field of `ord`; `asking` is the edit where Enter was
    // pressed or the button clicked.
    void chooseFieldValue(int ord, QWidget *asking);
    // A viewed document's choose button shows what the field refers to.
    void viewChosenRecord(int ord);

private:
    void chooseCategory(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin);
    void takeDate(QWidget *field, const QWidget *picker);
    void chooseListValue(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin);
    void chooseRecord(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin);
    bool fillCustomerByNumber(const QString &number);
    void copyCustomerProfile(const db::Row &customer);
    void takeChosenRecord(const LayoutRow &row, const db::Row &record, const QString &filterBack);
    void openRecordWindow(const QString &entryName, qint64 id);

    ClientContext &context_;
    const WindowRegistry &windows_;
    EntryDocument &document_;
    HeaderFields &fields_;
    std::function<void(QWidget *from)> moveOn_;
};

} // namespace kalvo::client
