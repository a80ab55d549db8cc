// Pinstall: the setup launcher at the top of an installation medium. Its
// window starts the installers that lie in the folders beside it and tells
// in message boxes what it started. --help prints the usage, also where no
// display exists.

#include "platform/widgets/widget_prompter.h"
#include "setup/tform1.h"

#include <QApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString kUsage = u"用法：Pinstall\n"
                       "安装盘顶层的安装程序启动器：在窗口中选择要安装的软件，按“安装”启动 Pinstall 所在文件夹中\n"
                       "以该软件命名的文件夹里的 setup；“安装数据库”启动 INTERBASE/Setup。\n"
                       "  --help  显示这些说明\n"_s;

bool AsksForHelp(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (AsksForHelp(argc, argv)) { // before the application, which needs a display
        QTextStream(stdout) << kUsage;
        return 0;
    }
    QApplication app(argc, argv);
    if (const QStringList arguments = QApplication::arguments().mid(1); !arguments.isEmpty()) {
        QTextStream(stderr) << u"Pinstall：参数 %1 不对。"_s.arg(arguments.first()) << kUsage;
        return 2;
    }
    kalvo::widgets::WidgetPrompter prompter;
    kalvo::ui::ScopedPrompter prompts(prompter);
    kalvo::setup::TForm1 form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
