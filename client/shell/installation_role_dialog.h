#pragma once
// "本机安装类型": how this till is set up (the client's InstallationRole): the
// server on this machine alone, a network client of a server elsewhere, the
// head office or a branch, each with what it changes. The choice is read
// back after OK; Cancel and Esc keep the role.

#include "client/shell/client_settings.h"

#include <QDialog>
#include <QMap>

class QRadioButton;

namespace kalvo::client {

class InstallationRoleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InstallationRoleDialog(InstallationRole current, QWidget *parent = nullptr);

    InstallationRole chosen() const;
    // The choice of `role`, as the operator clicks it.
    QRadioButton &choice(InstallationRole role) const { return *choices_.value(role); }

private:
    QMap<InstallationRole, QRadioButton *> choices_;
};

} // namespace kalvo::client
