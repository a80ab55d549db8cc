#pragma once
// How a posting ends early. A refusal (or a question) is the reply the user
// sees; a failure is answered "操作失败。". Both roll the posting's
// transaction back: nothing of the call remains.

#include <QString>
#include <stdexcept>

namespace kalvo::server::posting {

class Refusal : public std::exception
{
public:
    explicit Refusal(QString message) : message_(std::move(message)) {}
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return "posting refused"; }

private:
    QString message_;
};

// Ends the posting with `message` as the reply.
[[noreturn]] inline void Refuse(const QString &message)
{
    throw Refusal(message);
}

// Ends the posting as failed; `why` goes to the server's log only.
[[noreturn]] inline void Fail(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

} // namespace kalvo::server::posting
