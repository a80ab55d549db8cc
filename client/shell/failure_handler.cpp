/*
 * Turns an escaped exception into a message and a choice between ending the program and going on.
 * RespondTo makes that choice without showing anything, and AppException carries it out: messages
 * first, then the log entry and the request to end. Guarded in the header leads here from its
 * catch (...).
 */
#include "client/shell/failure_handler.h"

#include "client/core/client_log.h"
#include "client/shell/program_end.h"
#include "client/core/server_unreachable.h"
#include "platform/archive/backup_file.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/settings_row.h"
#include "platform/remote/remote_error.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <new>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

FailureResponse Ending(const QString &message, const QString &detail)
{
    return {{message}, true, detail};
}

FailureResponse GoingOn(const QString &message)
{
    // The detail stays empty, because AppException reads it only when the program ends.
    return {{message}, false};
}

} // namespace

QString UnknownFailureText(const QString &message)
{
    return u"发生"_s + message + u"错误"_s;
}

QString CertificateChangedText(const remote::CertificateChange &change)
{
    // The three values go into one arg() call, which fills all places in a single pass; with
    // chained calls a "%2" inside a value would itself be replaced.
    return u"服务器的证书已改变，请与管理员核对证书指纹：\n%1\n"
           "核对无误后，请从已知服务器文件 %2 中删去以 %3 开头的那一行，再重新连接，即可接受新证书。"_s.arg(
               change.fingerprint, QDir::toNativeSeparators(change.knownServersFile), change.server);
}

FailureResponse RespondTo(std::exception_ptr failure)
{
    try {
        // Rethrowing gives the stored exception its type back, and the first matching handler
        // takes it. std::bad_alloc derives from std::exception, so its handler has to stay above
        // that one, or running out of memory would let the program go on.
        std::rethrow_exception(failure);
    } catch (const ServerUnreachable &e) {
        return Ending(kRunServerFirst, e.detail());
    } catch (const remote::RemoteError &e) {
        // Tested before the kind, so a changed certificate brings up its instructions whatever
        // kind the error carries.
        if (e.certificateChange())
            return Ending(CertificateChangedText(*e.certificateChange()), e.message());
        if (e.kind() == remote::ErrorKind::Lost)
            return Ending(kConnectionLost, e.message());
        if (e.kind() == remote::ErrorKind::Busy)
            return GoingOn(kRecordLocked);
        if (db::IsFailureText(e.message()))
            return GoingOn(e.message());
        // A message "X" that IsFailureText does not recognise is shown as "发生X错误".
        return GoingOn(UnknownFailureText(e.message()));
    } catch (const db::SettingNotANumber &e) {
        return GoingOn(e.text());
    } catch (const archive::ArchiveError &e) {
        return GoingOn(e.text());
    } catch (const db::DbError &e) {
        if (e.kind() == db::ErrorKind::Busy)
            return GoingOn(kRecordLocked);
        return GoingOn(UnknownFailureText(e.message()));
    } catch (const std::bad_alloc &) {
        return Ending(kSystemFault, u"out of memory"_s);
    } catch (const std::exception &e) {
        return GoingOn(UnknownFailureText(QString::fromUtf8(e.what())));
    } catch (...) {
        return Ending(kSystemFault, u"an unknown exception"_s);
    }
}

void AppException(std::exception_ptr failure)
{
    const FailureResponse response = RespondTo(failure);
    for (const QString &message : response.messages)
        ui::ShowMessage(message);
    if (response.endProgram) {
        qCWarning(lcClient).noquote() << "ending:" << response.detail;
        RequestProgramEnd();
    }
}

} // namespace kalvo::client
