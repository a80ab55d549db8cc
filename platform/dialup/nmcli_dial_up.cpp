/*
 * Turns the dial-up operations into runs of nmcli and nm-connection-editor, and their exit codes
 * and standard error into events. Entry names are first resolved to a UUID through the list of
 * profiles, and the commands then use the UUID. Listing, deleting and hanging up block the thread,
 * while dialling and the editor keep the event loop turning. Only passwords_ lasts between calls:
 * setCredentials fills it and the next dial of that name empties it.
 */
#include "platform/dialup/nmcli_dial_up.h"

#include "platform/dialup/dial_up_types.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace kalvo::dialup {

namespace {

const QString kNmcliMissing = u"找不到网络管理程序 nmcli。"_s;
const QString kEditorMissing = u"找不到连接编辑程序 nm-connection-editor。"_s;

struct Finished {
    bool started = false;
    // Stays -1 when the program did not start or crashed, so neither can pass for success.
    int exitCode = -1;
    QByteArray output;
    QString errors; // standard error, trimmed
};

// Runs `program` to its end; with `keepPainting` the event loop turns meanwhile.
Finished Run(const QString &program, const QStringList &arguments, bool keepPainting)
{
    QProcess process;
    // A program that asks for input reads end of file at once instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    // The plain wait has no time limit. The loop is entered only while the process runs: had
    // finished been emitted already, nothing would be left to quit the loop and the call would
    // never return.
    if (!keepPainting)
        process.waitForFinished(-1);
    else if (process.state() != QProcess::NotRunning)
        loop.exec();
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {true, code, process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
}

QString FailureText(const QString &program, const Finished &run)
{
    if (!run.errors.isEmpty())
        return run.errors;
    return u"%1 执行失败，退出代码 %2。"_s.arg(program).arg(run.exitCode);
}

QString NmcliProgram()
{
    const QString configured = qEnvironmentVariable("KALVO_NMCLI");
    return configured.isEmpty() ? QStandardPaths::findExecutable(u"nmcli"_s) : configured;
}

// The fields of one line of nmcli's terse output, "\:" and "\\" unescaped.
QStringList TerseFields(const QString &line)
{
    // Starting with one empty field makes two bare colons give three fields, even empty ones. For
    // example, "a\:b:42:gsm" becomes "a:b", "42" and "gsm"; a lone backslash at the end is kept.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\\') && i + 1 < line.size())
            fields.last().append(line[++i]);
        else if (line[i] == QLatin1Char(':'))
            fields.append(QString());
        else
            fields.last().append(line[i]);
    }
    return fields;
}

} // namespace

QStringList NmcliDialUp::entries()
{
    QStringList names;
    for (const Profile &profile : profiles(false).value_or(QList<Profile>()))
        names.append(profile.name);
    return names;
}

void NmcliDialUp::createEntry()
{
    runEditor({u"--create"_s});
}

void NmcliDialUp::editEntry(const QString &name)
{
    if (const auto profile = profileNamed(name))
        runEditor({u"--edit="_s + profile->uuid});
}

void NmcliDialUp::deleteEntry(const QString &name)
{
    if (const auto profile = profileNamed(name))
        nmcli({u"connection"_s, u"delete"_s, u"uuid"_s, profile->uuid});
}

QStringList NmcliDialUp::activeConnections()
{
    QStringList handles;
    for (const Profile &profile : profiles(true).value_or(QList<Profile>()))
        handles.append(profile.uuid);
    return handles;
}

void NmcliDialUp::hangUp(const QString &handle)
{
    // The handle goes to nmcli unchecked, so it must come from activeConnections, whose type
    // filter keeps other connections out.
    nmcli({u"connection"_s, u"down"_s, u"uuid"_s, handle});
}

void NmcliDialUp::setCredentials(const QString &name, const QString &, const QString &password)
{
    passwords_.insert(name, password);
}

void NmcliDialUp::dial(const QString &name)
{
    // Taken before the profile is looked up, so even a dial that fails early uses the password up.
    // Without a stored password no passwd-file is passed, while an empty one still makes a file.
    const std::optional<QString> password =
        passwords_.contains(name) ? std::optional(passwords_.take(name)) : std::nullopt;
    const auto profile = profileNamed(name);
    if (!profile)
        return;
    QStringList arguments{u"--wait"_s, u"120"_s, u"connection"_s, u"up"_s, u"uuid"_s, profile->uuid};
    // Private (0600) and removed when the dial is over.
    QTemporaryFile secrets(QDir::tempPath() + u"/kalvo-dial-XXXXXX"_s);
    // The file object is declared outside this block because nmcli opens the file by name during
    // Run below.
    if (password) {
        // A type "gsm" with password "1234" gives the line "gsm.password:1234". Without the flush
        // it could still sit in this process's buffer when nmcli reads the file.
        if (!secrets.open() || secrets.write((profile->type + u".password:"_s + *password).toUtf8() + '\n') < 0 ||
            !secrets.flush()) {
            reportError(secrets.errorString());
            return;
        }
        arguments << u"passwd-file"_s << secrets.fileName();
    }
    reportDialing();
    const Finished run = Run(NmcliProgram(), arguments, true);
    if (!run.started)
        reportError(kNmcliMissing);
    else if (run.exitCode != 0)
        reportNotConnected(run.exitCode, FailureText(u"nmcli"_s, run));
    else
        reportConnect();
}

std::optional<QList<NmcliDialUp::Profile>> NmcliDialUp::profiles(bool activeOnly)
{
    QStringList arguments = u"-t -e yes -f NAME,UUID,TYPE connection show"_s.split(QLatin1Char(' '));
    if (activeOnly)
        arguments.append(u"--active"_s);
    QByteArray output;
    if (!nmcli(arguments, &output))
        return std::nullopt;
    QList<Profile> found;
    for (const QString &line : QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = TerseFields(line);
        // Both listings and the lookup by name pass through this filter, so deleteEntry and
        // editEntry cannot reach an Ethernet or Wi-Fi profile either.
        if (fields.size() == 3 && IsDialUpType(fields[2]))
            found.append({fields[0], fields[1], fields[2]});
    }
    return found;
}

std::optional<NmcliDialUp::Profile> NmcliDialUp::profileNamed(const QString &name)
{
    const auto all = profiles(false);
    if (!all)
        return std::nullopt;
    // NetworkManager allows several profiles of one name; the first one listed is taken.
    for (const Profile &profile : *all)
        if (profile.name == name)
            return profile;
    reportError(u"找不到拨号连接“%1”。"_s.arg(name));
    return std::nullopt;
}

bool NmcliDialUp::nmcli(const QStringList &arguments, QByteArray *output)
{
    const Finished run = Run(NmcliProgram(), arguments, false);
    if (!run.started) {
        reportError(kNmcliMissing);
        return false;
    }
    if (run.exitCode != 0) {
        reportError(FailureText(u"nmcli"_s, run));
        return false;
    }
    if (output)
        *output = run.output;
    return true;
}

void NmcliDialUp::runEditor(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(u"nm-connection-editor"_s);
    const Finished run = program.isEmpty() ? Finished{} : Run(program, arguments, true);
    if (!run.started)
        reportError(kEditorMissing);
    else if (run.exitCode != 0)
        reportError(FailureText(u"nm-connection-editor"_s, run));
}

std::unique_ptr<DialUpService> MakeSystemDialUp()
{
    return std::make_unique<NmcliDialUp>();
}

} // namespace kalvo::dialup
