// The main of the server window's tests: the server's own widget
// application, offscreen.

#include "server/window/window_application.h"
#include "tests/support/test_program.h"

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<kalvo::server::WindowApplication>(argc, argv);
}
