// The prompter of the programs without a window: what a message box and a
// question leave in the log (standard error), without a window's caption.

#include "platform/ui/console_prompter.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace console_prompter_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

TEST(ConsolePrompterTest, TheLogHoldsTheTextWithoutTheCaption)
{
    ui::ConsolePrompter console;
    testing::internal::CaptureStderr();
    console.message(u"请先安装并运行PostgreSQL,并正确设置系统管理员名称和密码。"_s, ui::kCaptionConfirm,
                    ui::Icon::Warning);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "请先安装并运行PostgreSQL,并正确设置系统管理员名称和密码。\n");
}

// Without a terminal a question takes its default.
TEST(ConsolePrompterTest, AQuestionWithoutATerminalTakesItsDefault)
{
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr); // each case runs as a process of its own
    ui::ConsolePrompter console;
    testing::internal::CaptureStderr();
    const ui::Button answer = console.ask(u"要继续吗？"_s, ui::kCaptionConfirm, ui::Icon::Question,
                                          {ui::Button::Yes, ui::Button::No}, ui::Button::No);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "要继续吗？ [yes/no] no\n");
    EXPECT_EQ(answer, ui::Button::No);
}

} // namespace console_prompter_test
