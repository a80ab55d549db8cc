#pragma once
// Slows down the guessing of passwords while a crowd of tills logs in at once,
// and shares the password checks fairly between operators.
//
// Failures. The failures in a row of each operator name and of each client
// address are counted. A name or an address without failures holds nothing
// back: its attempts run at once, side by side (16 sessions of one operator
// from one till log in together). Once it has failures, its attempts take
// turns across all connections, and each waits after the end of the one
// before 250 ms, doubling with each failure up to 8 s. A failure counts on
// the address and on the name; a success clears both.
//
// Known addresses. An address from which a name logged in within the last
// 30 days is known for that name: there, the name's attempts neither wait
// for nor count on the name's failures, nor wait for the address's, only
// for the failures of that name at that address. So while guessers elsewhere
// keep the name slowed, its own tills log in at once; an operator who
// mistypes his password again and again at a till holds back neither the
// others who work there nor himself elsewhere; and a guesser at a known
// address is slowed by the name's failures there. A success from a known
// address leaves the name's failures (they are the guessers'); one from
// another address, which waited for the name's turn, clears them and makes
// the address known. A name new at an address waits for the address's
// failures, its known names' among them.
//
// Check slots. At most secrets::PasswordChecksAtOnce() password checks
// (64 MiB each) run at once, the last of them (when there are several) kept
// for 超级用户. An attempt takes its slot together with its turns, so at most
// that many guesses of a name without failures are in flight before its
// first failure is counted. A slot that comes free goes to the waiting
// attempt whose turns allow it of the operator with the fewest checks
// running, 超级用户 first, the earliest among equals: however many sessions
// one operator logs in from, another waits at most for one check to end.
//
// Busy. An attempt that cannot have its turns and a slot within 10 s (or
// whose delay ends later) is turned away unchecked and counts as nothing, so
// that guessers cannot pile up waiting connections.
//
// Memory. At most 10,000 names, as many addresses and as many known
// (name, address) pairs, with as many of their failures, are kept; beyond
// that the longest quiet go first. Every wait and refusal is logged
// (category kalvo.login) with the name and the address, never the password.

#include <QFlags>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace kalvo::server {

Q_DECLARE_LOGGING_CATEGORY(lcLogin)

// How the log names an attempt: "NAME from ADDRESS", a long name cut short.
QString LoggedAttempt(const QString &operatorName, const QHostAddress &address);

// The wait before the next attempt after `failures` failures in a row.
std::chrono::milliseconds LoginDelayAfter(int failures);

struct LoginLimits {
    int checkSlots = 1;                           // password checks at once, 超级用户's one among them
    std::chrono::milliseconds longestWait{10000}; // for the turns and a slot
};

// This machine's slots (secrets::PasswordChecksAtOnce()) and a wait of 10 s.
LoginLimits DefaultLoginLimits();

// What holds an attempt back.
enum class LoginHold {
    NameFailures = 1,    // the name's turn, or the delay after its last failure
    AddressFailures = 2, // the address's turn, or the delay after its last failure (at a known
                         // address: the name's failures there)
    CheckSlot = 4,       // every check slot in use
};
Q_DECLARE_FLAGS(LoginHolds, LoginHold)
Q_DECLARE_OPERATORS_FOR_FLAGS(LoginHolds)

// The counts, the known addresses and the slots that the attempts share.
class LoginThrottle
{
public:
    explicit LoginThrottle(const LoginLimits &limits = DefaultLoginLimits());
    ~LoginThrottle();
    LoginThrottle(const LoginThrottle &) = delete;
    LoginThrottle &operator=(const LoginThrottle &) = delete;

    // The throttle of every login and staff sign-in of this process.
    static LoginThrottle &Shared();

    // Takes new limits for the attempts that start from now on (tests make
    // the server busy with them).
    void setLimits(const LoginLimits &limits);
    // Forgets all counts and known addresses: a fresh start, for tests.
    void forget();

private:
    friend class LoginTurn;
    struct State;
    std::unique_ptr<State> state_;
};

// The turn of one attempt to log in (or sign in) as an operator from an
// address: waited for as it is made, held until finish() or its end.
class LoginTurn
{
public:
    LoginTurn(LoginThrottle &throttle, const QString &operatorName, const QHostAddress &address);
    // Gives back a turn not finished, leaving the counts as they were.
    ~LoginTurn();
    LoginTurn(const LoginTurn &) = delete;
    LoginTurn &operator=(const LoginTurn &) = delete;

    // False when the turn did not come in time: the password must not be checked.
    bool taken() const { return taken_; }
    // What the attempt waited for; when not taken, what it could not have in time.
    LoginHolds heldBy() const { return heldBy_; }
    // Counts the outcome of the check and gives the turn back.
    void finish(bool succeeded);

private:
    friend struct LoginThrottle::State;

    // The key of this name from this address among the known ones.
    QString pairKey() const;
    void giveBack(std::optional<bool> succeeded);

    LoginThrottle &throttle_;
    QString operatorKey_;
    QString addressKey_;
    bool superUser_ = false;
    quint64 arrival_ = 0; // the order of the attempts that wait for a slot
    bool known_ = false;  // the address is known for the name
    bool taken_ = false;
    bool tookNameTurn_ = false;
    bool tookAddressTurn_ = false;
    bool tookPairTurn_ = false;
    LoginHolds heldBy_;
};

} // namespace kalvo::server
