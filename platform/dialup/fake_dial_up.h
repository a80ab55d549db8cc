#pragma once
// A dial-up service for tests: typed entries and active connections in
// memory, every call recorded as a line of text, and a scripted outcome for
// each dial. An active connection's handle is its entry's name.

#include "platform/dialup/dial_up_service.h"

#include <QList>
#include <QQueue>

namespace kalvo::dialup {

struct FakeEntry {
    QString name;
    QString type; // "gsm", "cdma", "pppoe" dial; "ethernet", "wifi" … do not
};

struct DialOutcome {
    enum Kind { Connected, NotConnected, Error };
    Kind kind = Connected;
    int code = 0;
    QString text;
};

class FakeDialUp : public DialUpService
{
public:
    explicit FakeDialUp(QList<FakeEntry> entries = {});

    // Test set-up: a line that is up, the entry the next new-entry dialog
    // saves, the outcome of the next dial (connected when none is queued).
    void connectLine(const QString &name);
    void createOnNextDialog(const FakeEntry &entry);
    void queueDial(const DialOutcome &outcome);

    // "entries", "createEntry", "editEntry NAME", "deleteEntry NAME",
    // "activeConnections", "hangUp HANDLE", "setCredentials NAME USER PASSWORD"
    // (user and password quoted), "dial NAME".
    const QStringList &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The names of the lines up, of every type.
    const QStringList &lines() const { return lines_; }

    QStringList entries() override;
    void createEntry() override;
    void editEntry(const QString &name) override;
    void deleteEntry(const QString &name) override;
    QStringList activeConnections() override;
    void hangUp(const QString &handle) override;
    void setCredentials(const QString &name, const QString &user, const QString &password) override;
    void dial(const QString &name) override;

private:
    const FakeEntry *find(const QString &name) const;

    QList<FakeEntry> entries_;
    QStringList lines_;
    QList<FakeEntry> created_;
    QQueue<DialOutcome> outcomes_;
    QStringList calls_;
};

} // namespace kalvo::dialup
