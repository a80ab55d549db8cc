/*
 * Plays the dial-up service from lists in memory that a test fills beforehand. Each operation of
 * the service first adds its line to calls_, so dials that fail are recorded too. Dialling adds a
 * name to lines_ and hanging up removes it, while entries and activeConnections show only what has
 * a dial-up type.
 */
#include "platform/dialup/fake_dial_up.h"

#include "platform/dialup/dial_up_types.h"

using namespace Qt::StringLiterals;

namespace kalvo::dialup {

namespace {

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

FakeDialUp::FakeDialUp(QList<FakeEntry> entries) : entries_(std::move(entries)) {}

void FakeDialUp::connectLine(const QString &name)
{
    lines_.append(name);
}

void FakeDialUp::createOnNextDialog(const FakeEntry &entry)
{
    created_.append(entry);
}

void FakeDialUp::queueDial(const DialOutcome &outcome)
{
    outcomes_.enqueue(outcome);
}

QStringList FakeDialUp::entries()
{
    calls_.append(u"entries"_s);
    QStringList names;
    for (const FakeEntry &entry : entries_)
        if (IsDialUpType(entry.type))
            names.append(entry.name);
    return names;
}

void FakeDialUp::createEntry()
{
    calls_.append(u"createEntry"_s);
    // All entries prepared so far are saved at once; with none, the dialog changes nothing.
    entries_.append(created_);
    created_.clear();
}

void FakeDialUp::editEntry(const QString &name)
{
    calls_.append(u"editEntry "_s + name);
}

void FakeDialUp::deleteEntry(const QString &name)
{
    calls_.append(u"deleteEntry "_s + name);
    // Removes all entries of that name. A line of that name stays in lines_, but activeConnections
    // finds no type for it and leaves it out.
    entries_.removeIf([&name](const FakeEntry &entry) { return entry.name == name; });
}

QStringList FakeDialUp::activeConnections()
{
    calls_.append(u"activeConnections"_s);
    QStringList handles;
    for (const QString &line : lines_) {
        const FakeEntry *entry = find(line);
        if (entry && IsDialUpType(entry->type))
            handles.append(line);
    }
    return handles;
}

void FakeDialUp::hangUp(const QString &handle)
{
    calls_.append(u"hangUp "_s + handle);
    lines_.removeAll(handle);
}

void FakeDialUp::setCredentials(const QString &name, const QString &user, const QString &password)
{
    calls_.append(u"setCredentials %1 %2 %3"_s.arg(name, Quoted(user), Quoted(password)));
}

void FakeDialUp::dial(const QString &name)
{
    calls_.append(u"dial "_s + name);
    // Taken off the queue before any event is raised, so a handler that dials again gets the next
    // outcome.
    const DialOutcome outcome = outcomes_.isEmpty() ? DialOutcome{} : outcomes_.dequeue();
    if (outcome.kind == DialOutcome::Error) {
        reportError(outcome.text);
        return;
    }
    reportDialing();
    if (outcome.kind == DialOutcome::NotConnected) {
        reportNotConnected(outcome.code, outcome.text);
        return;
    }
    // Added before the event, so a handler that asks for the active connections finds the new
    // line.
    lines_.append(name);
    reportConnect();
}

const FakeEntry *FakeDialUp::find(const QString &name) const
{
    for (const FakeEntry &entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace kalvo::dialup
