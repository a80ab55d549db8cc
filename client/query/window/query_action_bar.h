#pragma once
// The query window's action bar `Panel2`: the kind's buttons of the plain
// mode, or in the by-class mode "上一层(&U)" and "下一层(&N)" before the
// kind's by-class buttons. The window answers the two level buttons.

#include "client/query/class_walk.h"
#include "client/query/operation_run.h"

#include <QWidget>

namespace kalvo::client {

class QueryActionBar : public QWidget
{
    Q_OBJECT

public:
    QueryActionBar(QString kind, QueryOperationContext operations);

    void showPlainButtons();
    void showByClassButtons(QueryTab tab);

Q_SIGNALS:
    void levelClicked(QueryTab tab, const QString &caption);

private:
    const QString kind_;
    const QueryOperationContext operations_;
};

} // namespace kalvo::client
