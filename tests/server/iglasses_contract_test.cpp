// The server serves every method of the contract that kalvo-cli lists, and no other.

#include "server/iglasses_methods.h"
#include "server/session/iglasses.h"

#include <gtest/gtest.h>

namespace iglasses_contract_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

TEST(IglassesContract, TheServerServesEveryMethodOfTheContract)
{
    EXPECT_EQ(server::IglassesMethods().unserved(), QStringList());
    EXPECT_THROW(server::IglassesTable().add({{u"nosuchmethod"_s, nullptr}}), std::logic_error);
}

} // namespace iglasses_contract_test
