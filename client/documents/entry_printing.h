#pragma once
// Printing the entry window's document as the window shows it, and labels
// for the goods of a purchase's lines.

#include "client/documents/document_print.h"
#include "client/documents/purchase_labels.h"

class QWidget;

namespace kalvo::client {

class ClientContext;
class DetailGrid;
class EntryDocument;
class EntryLines;
class HeaderFields;

class EntryPrinting
{
public:
    EntryPrinting(ClientContext &context, const EntryDocument &document, const HeaderFields &fields,
                  const EntryLines &lines);

    // The print dialog, or the print at once; whether a page was output.
    bool print(bool atOnce, QWidget *parent);
    // Labels of the goods rows of `grid`; its selected row's goods is the layout's sample.
    void printLabels(DetailGrid &grid, QWidget *parent);

private:
    DocumentPrint documentPrint() const;
    GridLines gridLines(int index) const;
    // Makes the numbers of the goods rows EAN codes, stored and shown; false,
    // with the refused row selected, when a number cannot be converted.
    bool convertNumbers(DetailGrid &lines, const QList<int> &rows, int numberColumn);
    QString agentName() const;
    void showLabelDialog(const QList<GoodsPieces> &pieces, qint64 sampleId, int barcodeLength, QWidget *parent);

    ClientContext &context_;
    const EntryDocument &document_;
    const HeaderFields &fields_;
    const EntryLines &lines_;
};

} // namespace kalvo::client
