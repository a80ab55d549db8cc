#pragma once
// The description that the save writes into a new document whose description
// is empty: the kind's words (DocumentKind::description) around the customer,
// agent, stores, account, first line item and money total that the window shows.

#include <QString>

namespace kalvo::client {

// What the window shows for the description of a new document.
struct DescriptionValues {
    QString customer;  // text of the header edit "name,customerid,id"
    QString agent;     // "name,agentid,id"
    QString outStore;  // "name,chstoreid,id"
    QString inStore;   // "name,jhstoreid,id"
    QString account;   // "name,subjectid,id"
    QString firstItem; // row 1 of the goods name column, or of the subject name column
    QString total;     // text of the money total label
};

// The description of a document of `entryName` ("进货单录入" …), or empty
// for the entry names that get none (vouchers, templates, anything else).
QString DescribeDocument(const QString &entryName, const DescriptionValues &values);

} // namespace kalvo::client
