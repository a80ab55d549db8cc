#pragma once
// The entry layouts that open a row's document or partner record: the
// document kind's "…录入" and the partner kind's record layout.

#include <QString>

namespace kalvo::client {

class ResultGrid;

// The cell of the last column captioned "单据名称" that is not empty in `row`.
QString DocumentNameInRow(const ResultGrid &grid, int row);

// The record layout of a partner by its class: "零售客户录入", "批发客户录入" or
// "供货商录入", the last of the three kinds it contains; empty for none.
QString PartnerEntryName(const QString &partnerClass);

} // namespace kalvo::client
