#pragma once

#include <QString>
#include <QStringList>

// Takes Program Manager command texts ("[CreateGroup(name)]", "[AddItem(command line, title)]",
// each ended by CR LF) and carries them out as a freedesktop menu: a group becomes a submenu
// (a .directory file under $XDG_DATA_HOME/desktop-directories and a merged .menu file under
// $XDG_CONFIG_HOME/menus/applications-merged), an item a .desktop file under
// $XDG_DATA_HOME/applications. An item for a help file ("*.hlp") starts the help program
// "kestrohelp" that lies beside it. The link has no partner when those folders cannot be written.
class ProgramManagerConversation final {
public:
    // Makes the menu folders; false when one of them cannot be made or written.
    bool OpenLink();
    void CloseLink();
    bool Linked() const { return linked; }

    // Carries out one or more bracketed commands; false when the text was not taken (no
    // partner, an unknown or malformed command, an item without a group, a file not written).
    bool ExecuteMacro(const QString& command);

    static QString MenuFolder();         // $XDG_CONFIG_HOME/menus/applications-merged
    static QString ApplicationsFolder(); // $XDG_DATA_HOME/applications
    static QString DirectoriesFolder();  // $XDG_DATA_HOME/desktop-directories

private:
    bool createGroup(const QStringList& arguments);
    bool addItem(const QStringList& arguments);
    bool writeMenu();

    bool linked = false;
    QString groupName;
    QString groupId;
    QStringList groupItems; // desktop file names
};

// An argument of a command text in double quotes, so that the commas, brackets and blanks of
// a path stay part of it; a double quote inside is doubled.
QString QuoteCommandArgument(const QString& argument);
// A file name part made of the text's letters and digits, lower case, other runs as "-".
QString DesktopFileId(const QString& text);
// One Exec argument, quoted as the Desktop Entry rules say when it holds a reserved character.
QString QuoteExecArgument(const QString& argument);
// A value written into a desktop entry file, with its backslashes and line breaks escaped.
QString EscapeDesktopValue(const QString& value);
