#pragma once
// The exchange folders of the server's data folder ("../outtemp" for what the
// exports write, "../intemp" for what the imports read), created when
// missing, and the server-wide lock of each: a method that uses a folder
// holds its lock for its whole run, so a second exchange waits instead of
// mixing its files into the first one's.

#include <QString>
#include <mutex>

namespace kalvo::server {

class Tglasses;

class ExchangeFolder
{
public:
    static ExchangeFolder Out(Tglasses &session);
    static ExchangeFolder In(Tglasses &session);

    const QString &path() const { return path_; }
    // The file `name` in the folder, its case kept ("customer.db", "T_BLOB.DB").
    QString file(const QString &name) const;

private:
    explicit ExchangeFolder(QString path);

    QString path_;
    std::unique_lock<std::mutex> lock_;
};

} // namespace kalvo::server
