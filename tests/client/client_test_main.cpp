// The main of the client's tests: a widget application before GoogleTest
// runs, offscreen also when the tests are only listed (CTest's discovery
// runs the program without the tests' environment).

#include "client/shell/client_application.h"
#include "tests/support/test_program.h"

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<kalvo::client::ClientApplication>(argc, argv);
}
