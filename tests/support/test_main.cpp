// The main of most test programs: a Qt application object (for the SQL
// drivers and resources) before GoogleTest runs.

#include "tests/support/test_program.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<QCoreApplication>(argc, argv);
}
