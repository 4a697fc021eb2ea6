#include "ProgramManager.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString HelpProgramName = QStringLiteral("kestrohelp");

QString dataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool writeWhole(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool usableFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

struct Command {
    QString name; // lower case
    QStringList arguments;
};

// Reads the bracketed commands of a command text, "[name(argument, ...)]" each. An argument
// in double quotes keeps its commas, brackets, parentheses and blanks, and "" in it stands
// for one double quote; blanks around an argument are dropped. False when malformed.
bool parseCommands(const QString& text, QList<Command>& commands)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i == n)
            return !commands.isEmpty();
        if (text.at(i) != QLatin1Char('['))
            return false;
        ++i;
        skipBlanks();
        const qsizetype nameStart = i;
        while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_')))
            ++i;
        Command command{text.mid(nameStart, i - nameStart).toLower(), {}};
        skipBlanks();
        if (command.name.isEmpty() || i == n || text.at(i) != QLatin1Char('('))
            return false;
        ++i;
        QString argument;
        qsizetype keep = 0; // the argument's length up to the end of its last quoted part
        bool quoted = false;
        bool closed = false;
        while (i < n && !closed) {
            const QChar c = text.at(i++);
            if (quoted) {
                if (c != QLatin1Char('"'))
                    argument += c;
                else if (i < n && text.at(i) == QLatin1Char('"'))
                    argument += text.at(i++);
                else {
                    quoted = false;
                    keep = argument.size();
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',') || c == QLatin1Char(')')) {
                while (argument.size() > keep && argument.back().isSpace())
                    argument.chop(1);
                command.arguments.append(argument);
                argument.clear();
                keep = 0;
                closed = c == QLatin1Char(')');
            } else if (!(c.isSpace() && argument.isEmpty())) {
                argument += c;
            }
        }
        skipBlanks();
        if (!closed || i == n || text.at(i) != QLatin1Char(']'))
            return false;
        ++i;
        commands.append(command);
    }
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString ProgramManagerConversation::MenuFolder()
{
    return ConfigFolder() + QStringLiteral("/menus/applications-merged");
}
QString ProgramManagerConversation::ApplicationsFolder()
{
    return dataHome() + QStringLiteral("/applications");
}
QString ProgramManagerConversation::DirectoriesFolder()
{
    return dataHome() + QStringLiteral("/desktop-directories");
}

bool ProgramManagerConversation::OpenLink()
{
    if (!linked)
        linked = usableFolder(MenuFolder()) && usableFolder(ApplicationsFolder()) &&
                 usableFolder(DirectoriesFolder());
    return linked;
}

void ProgramManagerConversation::CloseLink()
{
    linked = false;
    groupName.clear();
    groupId.clear();
    groupItems.clear();
}

bool ProgramManagerConversation::ExecuteMacro(const QString& command)
{
    if (!linked)
        return false;
    QString text = command;
    while (text.endsWith(QChar()))
        text.chop(1);
    QList<Command> commands;
    if (!parseCommands(text, commands))
        return false;
    for (const Command& one : std::as_const(commands)) {
        bool done = false;
        if (one.name == QLatin1String("creategroup"))
            done = createGroup(one.arguments);
        else if (one.name == QLatin1String("additem"))
            done = addItem(one.arguments);
        if (!done)
            return false;
    }
    return true;
}

bool ProgramManagerConversation::createGroup(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return false;
    const QString name = arguments.first();
    const QString id = DesktopFileId(name);
    if (id.isEmpty())
        return false;
    const QString directory =
        QStringLiteral("[Desktop Entry]\nType=Directory\nName=%1\n").arg(EscapeDesktopValue(name));
    if (!writeWhole(DirectoriesFolder() + QLatin1Char('/') + id + QStringLiteral(".directory"), directory))
        return false;
    groupName = name;
    groupId = id;
    groupItems.clear();
    // An existing group keeps the items it had.
    QFile existing(MenuFolder() + QLatin1Char('/') + id + QStringLiteral(".menu"));
    if (existing.open(QIODevice::ReadOnly)) {
        static const QRegularExpression filename(QStringLiteral("<Filename>([^<]*)</Filename>"));
        auto it = filename.globalMatch(QString::fromUtf8(existing.readAll()));
        while (it.hasNext())
            groupItems.append(it.next().captured(1));
    }
    return writeMenu();
}

bool ProgramManagerConversation::addItem(const QStringList& arguments)
{
    if (groupId.isEmpty() || arguments.isEmpty() || arguments.first().isEmpty())
        return false;
    const QString commandLine = arguments.first();
    const QFileInfo target(commandLine);
    const QString title =
        arguments.size() > 1 && !arguments.at(1).isEmpty() ? arguments.at(1) : target.completeBaseName();
    const QString file = groupId + QLatin1Char('-') + DesktopFileId(title) + QStringLiteral(".desktop");

    // A program starts itself, and a help file opens in the help program beside it, which
    // shows the help file of its own folder; any other file opens in the desktop's program for it.
    QString started = commandLine;
    if (target.suffix().compare(QLatin1String("hlp"), Qt::CaseInsensitive) == 0) {
        started = FindFileCaseInsensitive(target.absolutePath(), HelpProgramName);
        const QFileInfo viewer(started);
        if (!viewer.isFile() || !viewer.isExecutable())
            return false;
    }
    const QFileInfo program(started);
    const bool runnable = program.isFile() && program.isExecutable();
    QString exec = QuoteExecArgument(started).replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!runnable)
        exec = QStringLiteral("xdg-open ") + exec;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n")
                        .arg(EscapeDesktopValue(title), EscapeDesktopValue(exec));
    if (runnable)
        entry += QStringLiteral("Path=%1\n").arg(EscapeDesktopValue(program.absolutePath()));
    entry += QStringLiteral("Terminal=false\n");
    if (!writeWhole(ApplicationsFolder() + QLatin1Char('/') + file, entry))
        return false;
    if (!groupItems.contains(file))
        groupItems.append(file);
    return writeMenu();
}

bool ProgramManagerConversation::writeMenu()
{
    QString menu =
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n"
                       "    <Name>%1</Name>\n    <Directory>%2.directory</Directory>\n    <Include>\n")
            .arg(xmlEscaped(groupName), xmlEscaped(groupId));
    for (const QString& item : std::as_const(groupItems))
        menu += QStringLiteral("      <Filename>%1</Filename>\n").arg(xmlEscaped(item));
    menu += QStringLiteral("    </Include>\n  </Menu>\n</Menu>\n");
    return writeWhole(MenuFolder() + QLatin1Char('/') + groupId + QStringLiteral(".menu"), menu);
}

QString QuoteCommandArgument(const QString& argument)
{
    return QLatin1Char('"') + QString(argument).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString DesktopFileId(const QString& text)
{
    QString id;
    for (QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            id += c;
        else if (!id.isEmpty() && !id.endsWith(QLatin1Char('-')))
            id += QLatin1Char('-');
    }
    while (id.endsWith(QLatin1Char('-')))
        id.chop(1);
    return id;
}

QString QuoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString EscapeDesktopValue(const QString& value)
{
    QString out;
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}
