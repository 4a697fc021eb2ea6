#include "ProgramManager.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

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

// Arguments split at commas outside double quotes; quotes around an argument are dropped.
QStringList splitArguments(const QString& text)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            arguments.append(current.trimmed());
            current.clear();
        } else
            current += c;
    }
    arguments.append(current.trimmed());
    return arguments;
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

QString ProgramManagerConversation::MenuFolder() { return ConfigFolder() + QStringLiteral("/menus/applications-merged"); }
QString ProgramManagerConversation::ApplicationsFolder() { return dataHome() + QStringLiteral("/applications"); }
QString ProgramManagerConversation::DirectoriesFolder() { return dataHome() + QStringLiteral("/desktop-directories"); }

bool ProgramManagerConversation::OpenLink()
{
    if (!linked)
        linked = usableFolder(MenuFolder()) && usableFolder(ApplicationsFolder()) && usableFolder(DirectoriesFolder());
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
    static const QRegularExpression one(QStringLiteral("\\G\\s*\\[\\s*(\\w+)\\s*\\((.*?)\\)\\s*\\]"));
    QString text = command;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')) || text.endsWith(QChar()))
        text.chop(1);
    qsizetype at = 0;
    bool any = false;
    auto it = one.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        at = match.capturedEnd();
        const QString name = match.captured(1).toLower();
        const QStringList arguments = splitArguments(match.captured(2));
        bool done = false;
        if (name == QLatin1String("creategroup"))
            done = createGroup(arguments);
        else if (name == QLatin1String("additem"))
            done = addItem(arguments);
        if (!done)
            return false;
        any = true;
    }
    return any && text.mid(at).trimmed().isEmpty();
}

bool ProgramManagerConversation::createGroup(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return false;
    const QString name = arguments.first();
    const QString id = DesktopFileId(name);
    if (id.isEmpty())
        return false;
    const QString directory = QStringLiteral("[Desktop Entry]\nType=Directory\nName=%1\n").arg(EscapeDesktopValue(name));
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
    const QString title = arguments.size() > 1 && !arguments.at(1).isEmpty() ? arguments.at(1) : target.completeBaseName();
    const QString file = groupId + QLatin1Char('-') + DesktopFileId(title) + QStringLiteral(".desktop");

    // A program starts itself; any other file opens in the desktop's program for it.
    const bool program = target.isFile() && target.isExecutable();
    QString exec = QuoteExecArgument(commandLine).replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!program)
        exec = QStringLiteral("xdg-open ") + exec;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n")
                        .arg(EscapeDesktopValue(title), EscapeDesktopValue(exec));
    if (program)
        entry += QStringLiteral("Path=%1\n").arg(EscapeDesktopValue(target.absolutePath()));
    entry += QStringLiteral("Terminal=false\n");
    if (!writeWhole(ApplicationsFolder() + QLatin1Char('/') + file, entry))
        return false;
    if (!groupItems.contains(file))
        groupItems.append(file);
    return writeMenu();
}

bool ProgramManagerConversation::writeMenu()
{
    QString menu = QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                                  "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n"
                                  "    <Name>%1</Name>\n    <Directory>%2.directory</Directory>\n    <Include>\n")
                       .arg(xmlEscaped(groupName), xmlEscaped(groupId));
    for (const QString& item : std::as_const(groupItems))
        menu += QStringLiteral("      <Filename>%1</Filename>\n").arg(xmlEscaped(item));
    menu += QStringLiteral("    </Include>\n  </Menu>\n</Menu>\n");
    return writeWhole(MenuFolder() + QLatin1Char('/') + groupId + QStringLiteral(".menu"), menu);
}

QString DesktopFileId(const QString& text)
{
    QString id;
    for (QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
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
