#pragma once
// The record and list formats that cross Iglasses as text:
//   FieldValueList  name "=^=" value, items joined by "|^|" (one record)
//   DetailLineList  FieldValueLists joined by "&^&"       (document lines)
//   NameValueList   key "=" value, items joined by "|"    (dialogs, rights)
//   PipeList        positional items joined by "|"
// Names, values and items are escaped with wire_escape.h, so any text
// round-trips. Every reader of wire text goes through these classes.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo {

struct FieldValue {
    QString name;
    QString value;
    bool operator==(const FieldValue &) const = default;
};

class FieldValueList
{
public:
    FieldValueList() = default;
    FieldValueList(std::initializer_list<FieldValue> items) : items_(items) {}

    // Items that do not split into exactly a name and a value are skipped.
    static FieldValueList fromWire(const QString &text);
    QString toWire() const;

    void append(const QString &name, const QString &value) { items_.append({name, value}); }
    // The value of the first item whose name matches without regard to case.
    std::optional<QString> value(QStringView name) const;
    QString valueOr(QStringView name, const QString &fallback = {}) const;
    bool contains(QStringView name) const { return value(name).has_value(); }
    // Sets the first matching item, or appends one.
    void set(const QString &name, const QString &value);
    void remove(QStringView name);

    const QList<FieldValue> &items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }
    qsizetype size() const { return items_.size(); }
    bool operator==(const FieldValueList &) const = default;

private:
    QList<FieldValue> items_;
};

using DetailLineList = QList<FieldValueList>;
DetailLineList ReadDetailLineList(const QString &text);
QString WriteDetailLineList(const DetailLineList &lines);

struct NameValue {
    QString key;
    QString value;
    bool operator==(const NameValue &) const = default;
};

class NameValueList
{
public:
    NameValueList() = default;
    NameValueList(std::initializer_list<NameValue> items) : items_(items) {}

    // Each item splits at its first "="; an item without "=" is skipped.
    static NameValueList fromWire(const QString &text);
    QString toWire() const;

    void append(const QString &key, const QString &value) { items_.append({key, value}); }
    // The first item whose key matches without regard to case wins.
    std::optional<QString> value(QStringView key) const;
    QString valueOr(QStringView key, const QString &fallback = {}) const;

    const QList<NameValue> &items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }

private:
    QList<NameValue> items_;
};

// PipeList: items in order; an empty text has no item.
QStringList ReadPipeList(const QString &text);
QString WritePipeList(const QStringList &items);

} // namespace kalvo
