/*
 * Checks the expanding file copy and the making of desktop menu entries, working on real files in
 * a temporary folder. Compressed sources are assembled byte by byte, written to disk, passed
 * through the copy as open descriptors and read back for comparison. The menu tests send macro
 * texts to a conversation and then read the files it leaves under the two XDG folders, which the
 * setup points into the temporary folder. A conversation takes its steps in a fixed order: open
 * the link, create a group, add items.
 */
#include "DataRow.h"
#include "LZCopy.h"
#include "ProgramManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The header is 14 bytes: eight of signature, the mode 'A', the character missing from the packed
// file's name, and the expanded length. `length` is written as given and need not agree with
// `data`; the damaged rows rely on that.
QByteArray szdd(char missing, quint32 length, const QByteArray& data)
{
    QByteArray file("SZDD\x88\xF0\x27\x33", 8);
    file += 'A';
    file += missing;
    // Lowest byte first whatever the host's byte order: 300000, hex 493E0, becomes E0 93 04 00.
    for (int i = 0; i < 4; ++i)
        file += char((length >> (8 * i)) & 0xFF);
    return file + data;
}

// A match of `length` bytes at window position `position`, as the LZSS blocks hold it.
QByteArray match(int position, int length)
{
    // The position has 12 bits, the length 4 bits holding 3 to 18. For match(4080, 9) the position
    // is hex FF0: the first byte is F0, the second has the top position bits F0 and 9 - 3 = 6,
    // giving F6. A length outside 3 to 18 would spill into the position bits.
    QByteArray pair;
    pair += char(position & 0xFF);
    pair += char(((position >> 4) & 0xF0) | (length - 3));
    return pair;
}

// Replaces whatever the file held. A failed check here marks the test as failed but returns only
// from this helper, so the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a menu file that was never made fails the
// comparison of its text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs LZCopy between two paths as the installer does, through descriptors.
qint64 copyPath(const QString& source, const QString& destination)
{
    // A failed open gives -1, which goes on to LZCopy unchecked; lzCopyBadHandles depends on this
    // to provoke the handle errors.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(destination).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const qint64 result = LZCopy(in, out);
    // Only a descriptor that was really opened is closed; the result is kept from before, so
    // closing cannot alter it.
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return result;
}

} // namespace

// QtTest runs the private slots as tests, apart from init and the _data slots, which supply the
// rows for the test of the same name. init runs again before each row, so no file carries over
// from one row to the next.
class TestLzCopyProgramManager final : public QObject {
    Q_OBJECT
private slots:
    void init();

    void lzCopy_data();
    void lzCopy();
    void lzCopyDamaged_data();
    void lzCopyDamaged();
    void lzCopyExpandsWhatMscompressWrites();
    void lzCopyBadHandles();

    void quoteExecArgument_data();
    void quoteExecArgument();
    void groupAndItemsBecomeMenuFiles();
    void commandsNeedALinkAndAGroup();
    void unwritableFoldersMeanNoPartner();

private:
    // Owns the current test's folder; giving it a new one deletes the old folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestLzCopyProgramManager::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // The environment belongs to the whole process, so both variables are set anew each time. This
    // also replaces the blocked path that unwritableFoldersMeanNoPartner leaves in
    // XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder->filePath("data")));
}

void TestLzCopyProgramManager::lzCopy_data()
{
    // In the compressed rows a flag byte comes first, read from its lowest bit: a set bit
    // announces a literal, a clear one a match. 07 means three literals, then a match, so the
    // first row yields 3 + 9 = 12 bytes; 03 means two literals, and 2 + 3 = 5.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");
    // Literals fill the window from 4080; the match then repeats them, overlapping itself.
    QTest::newRow("compressed, literals and an overlapping match") << szdd('T', 12,
                                                                           QByteArray("\x07"
                                                                                      "ABC") +
                                                                               match(4080, 9))
                                                                   << QByteArray("ABCABCABCABC");
    // The window starts out full of blanks.
    QTest::newRow("compressed, match into the initial blanks") << szdd('T', 5,
                                                                       QByteArray("\x03"
                                                                                  "xy") +
                                                                           match(0, 3))
                                                               << QByteArray("xy   ");
    // A whole header that gives length 0 and has no data is valid: the result is 0, not an error.
    QTest::newRow("compressed, empty") << szdd('T', 0, QByteArray()) << QByteArray();
    QTest::newRow("plain text unchanged")
        << QByteArray("features\r\nline two\r\n") << QByteArray("features\r\nline two\r\n");
    // Six of the eight signature bytes do not make a compressed file, so they are copied as plain
    // data. Compare the damaged row whose signature is whole but whose header is not.
    QTest::newRow("magic cut short, unchanged")
        << QByteArray("SZDD\x88\xF0", 6) << QByteArray("SZDD\x88\xF0", 6);
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats, zero bytes
    // included.
    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    QTest::newRow("plain binary larger than one buffer") << big << big;
}

void TestLzCopyProgramManager::lzCopy()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    const QString in = folder->filePath("source");
    const QString out = folder->filePath("destination");
    writeFile(in, source);
    // copyPath truncates this file when it opens it, so the rows that expect nothing must read
    // back empty.
    writeFile(out, QByteArray("an older, longer file that must not show through"));
    QCOMPARE(copyPath(in, out), qint64(expected.size()));
    QCOMPARE(readFile(out), expected);
    // The size is asked by path, without expanding to a file: for a compressed source it is the
    // expanded length, for a plain one the size of the file itself.
    QCOMPARE(LZExpandedSize(in), qint64(expected.size()));
}

void TestLzCopyProgramManager::lzCopyDamaged_data()
{
    QTest::addColumn<QByteArray>("source");
    // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
    // and A, B and C are hex digits.
    const QByteArray data = QByteArray("\x07"
                                       "ABC") +
                            match(4080, 9);
    QTest::newRow("data cut short") << szdd('T', 12,
                                            QByteArray("\x07"
                                                       "ABC"));
    // The match keeps its first byte but loses the second, which holds the length.
    QTest::newRow("data cut inside a match") << szdd('T', 12, data.left(data.size() - 1));
    // The data expands to 12 bytes where the header gives 11.
    QTest::newRow("more data than the header gives") << szdd('T', 11, data);
    // Eleven of 14 bytes remain: the signature is whole, but only one byte of the length is left.
    QTest::newRow("header cut short") << szdd('T', 12, QByteArray()).left(11);
}

// A damaged compressed file is an error, whatever part of it the expansion could write.
void TestLzCopyProgramManager::lzCopyDamaged()
{
    QFETCH(QByteArray, source);
    const QString in = folder->filePath("source");
    writeFile(in, source);
    QCOMPARE(copyPath(in, folder->filePath("destination")), qint64(LZERROR_BADVALUE));
}

// The compression tool's own output, long enough to wrap the window many times and to
// cross the expander's buffers, comes back byte for byte.
void TestLzCopyProgramManager::lzCopyExpandsWhatMscompressWrites()
{
    const QString tool = QStandardPaths::findExecutable("mscompress");
    if (tool.isEmpty())
        QSKIP("mscompress is not installed");
    QByteArray original;
    // A fixed seed gives the same input on every run; the unsigned arithmetic wraps at 32 bits by
    // definition.
    quint32 seed = 1;
    while (original.size() < 300000) {
        seed = seed * 1103515245u + 12345u;
        // One bit of the seed mixes lines with a constant tail, which can be packed as matches,
        // with single varying bytes. The last line may carry the size past 300000, so later checks
        // use original.size().
        if (seed & 0x10000)
            original += QByteArray::number(seed % 100000) + " N12 34.5 - W045 06.7\r\n";
        else
            original += char(seed >> 24);
    }
    const QString in = folder->filePath("program");
    writeFile(in, original);
    QProcess compress;
    compress.start(tool, {in});
    // False if the tool did not start or did not finish within Qt's default wait.
    QVERIFY(compress.waitForFinished());
    QCOMPARE(compress.exitCode(), 0);
    const QString out = folder->filePath("expanded");
    QCOMPARE(LZExpandedSize(in + "_"), qint64(original.size()));
    QCOMPARE(copyPath(in + "_", out), qint64(original.size()));
    QVERIFY(readFile(out) == original);
}

void TestLzCopyProgramManager::lzCopyBadHandles()
{
    const QString in = folder->filePath("source");
    writeFile(in, "x");
    // The first call has a good destination and the second a good source, so each error code is
    // tied to one bad descriptor.
    QCOMPARE(copyPath(folder->filePath("missing"), folder->filePath("out")), qint64(LZERROR_BADINHANDLE));
    QCOMPARE(copyPath(in, folder->filePath("no/such/folder/out")), qint64(LZERROR_BADOUTHANDLE));
    // A missing file gives -1, which keeps it apart from an empty file, whose size is 0.
    QCOMPARE(LZExpandedSize(folder->filePath("missing")), qint64(-1));
}

void TestLzCopyProgramManager::quoteExecArgument_data()
{
    // Backslashes are doubled once more by the C++ literals: the argument /x/$y`z is expected as
    // "/x/\$y\`z", quotes included.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    DataRow("plain path stays", "/opt/kestro/kestro", "/opt/kestro/kestro");
    DataRow("blank", "/home/a b/kestro", "\"/home/a b/kestro\"");
    DataRow("dollar and backquote escaped", "/x/$y`z", "\"/x/\\$y\\`z\"");
    DataRow("double quote escaped", "/x/\"q\"", "\"/x/\\\"q\\\"\"");
    DataRow("backslash escaped", "/x\\y", "\"/x\\\\y\"");
    // Inside the double quotes the single quote and the parentheses stand without a backslash.
    DataRow("single quote and parentheses", "/x/it's (1)", "\"/x/it's (1)\"");
}

void TestLzCopyProgramManager::quoteExecArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(QuoteExecArgument(argument), quoted);
}

void TestLzCopyProgramManager::groupAndItemsBecomeMenuFiles()
{
    // The blank in the folder name makes quoting necessary in the Exec lines checked below.
    const QString target = folder->filePath("my programs/kestro");
    QVERIFY(QDir().mkpath(target));
    writeFile(target + "/kestro", "#!/bin/sh\n");
    QVERIFY(
        QFile::setPermissions(target + "/kestro", QFile::permissions(target + "/kestro") | QFile::ExeOwner));
    writeFile(target + "/kestro.hlp", "help");
    // The help program lies beside the help file; the help item is expected to start it.
    writeFile(target + "/kestrohelp", "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(target + "/kestrohelp",
                                  QFile::permissions(target + "/kestrohelp") | QFile::ExeOwner));

    ProgramManagerConversation conversation;
    QVERIFY(conversation.OpenLink());
    QVERIFY(conversation.ExecuteMacro("[CreateGroup(Kestro 1.11)]\r\n"));
    QVERIFY(conversation.ExecuteMacro("[additem(" + target + "/kestro, Kestro 1.11)]\r\n"));
    QVERIFY(conversation.ExecuteMacro("[additem(" + target + "/kestro.hlp, Kestro 1.11 Help)]\r\n"));
    conversation.CloseLink();

    // File names come from the titles in lower case, with blanks and dots turned into hyphens:
    // Kestro 1.11 becomes kestro-1-11. An item's file name has its group's name in front.
    const QString directory =
        QString::fromUtf8(readFile(folder->filePath("data/desktop-directories/kestro-1-11.directory")));
    QVERIFY2(directory.contains("Type=Directory\nName=Kestro 1.11\n"), qPrintable(directory));

    const QString program =
        QString::fromUtf8(readFile(folder->filePath("data/applications/kestro-1-11-kestro-1-11.desktop")));
    QVERIFY2(program.contains("Name=Kestro 1.11\n"), qPrintable(program));
    QVERIFY2(program.contains("Exec=\"" + target + "/kestro\"\n"), qPrintable(program));
    // Path holds the bare folder, without the quotes that Exec needs for the same blank.
    QVERIFY2(program.contains("Path=" + target + "\n"), qPrintable(program));

    const QString help = QString::fromUtf8(
        readFile(folder->filePath("data/applications/kestro-1-11-kestro-1-11-help.desktop")));
    QVERIFY2(help.contains("Name=Kestro 1.11 Help\n"), qPrintable(help));
    // The line ends right after the closing quote, so the help program is started without
    // arguments.
    QVERIFY2(help.contains("Exec=\"" + target + "/kestrohelp\"\n"), qPrintable(help));
    QVERIFY2(help.contains("Path=" + target + "\n"), qPrintable(help));

    const QString menu =
        QString::fromUtf8(readFile(folder->filePath("config/menus/applications-merged/kestro-1-11.menu")));
    QVERIFY2(menu.contains("<Name>Kestro 1.11</Name>"), qPrintable(menu));
    QVERIFY(menu.contains("<Directory>kestro-1-11.directory</Directory>"));
    QVERIFY(menu.contains("<Filename>kestro-1-11-kestro-1-11.desktop</Filename>"));
    QVERIFY(menu.contains("<Filename>kestro-1-11-kestro-1-11-help.desktop</Filename>"));

    // Creating the group again, as a second installation does, keeps its items.
    ProgramManagerConversation again;
    QVERIFY(again.OpenLink());
    QVERIFY(again.ExecuteMacro("[CreateGroup(Kestro 1.11)]\r\n"));
    const QString menuAgain =
        QString::fromUtf8(readFile(folder->filePath("config/menus/applications-merged/kestro-1-11.menu")));
    // No additem was sent this time, so equal text means that both Filename entries were kept.
    QCOMPARE(menuAgain, menu);
}

void TestLzCopyProgramManager::commandsNeedALinkAndAGroup()
{
    ProgramManagerConversation conversation;
    // The same macro is accepted further down, once the link is open and a group name is given
    // properly.
    QVERIFY(!conversation.ExecuteMacro("[CreateGroup(Kestro 1.11)]\r\n"));
    QVERIFY(conversation.OpenLink());
    QVERIFY(!conversation.ExecuteMacro("[additem(/opt/kestro/kestro, Kestro 1.11)]\r\n"));
    // Refused in turn: a command other than the two used here, a macro without brackets, an empty
    // group name and a quote that is never closed.
    QVERIFY(!conversation.ExecuteMacro("[ShowGroup(Kestro 1.11)]\r\n"));
    QVERIFY(!conversation.ExecuteMacro("CreateGroup(Kestro 1.11)\r\n"));
    QVERIFY(!conversation.ExecuteMacro("[CreateGroup()]\r\n"));
    QVERIFY(!conversation.ExecuteMacro("[CreateGroup(\"Kestro 1.11)]\r\n"));
    // The refusals leave the conversation usable.
    QVERIFY(conversation.ExecuteMacro("[CreateGroup(Kestro 1.11)]\r\n"));
    // A help file opens only in the help program beside it.
    const QString lone = folder->filePath("lone");
    QVERIFY(QDir().mkpath(lone));
    writeFile(lone + "/kestro.hlp", "help");
    // The group exists by now and the help file too; what is lacking is kestrohelp in the same
    // folder.
    QVERIFY(!conversation.ExecuteMacro("[additem(" + lone + "/kestro.hlp, Kestro 1.11 Help)]\r\n"));
}

void TestLzCopyProgramManager::unwritableFoldersMeanNoPartner()
{
    // A file where the configuration folder should be: nothing can be made under it.
    writeFile(folder->filePath("blocked"), "not a folder");
    // Must come before OpenLink, which is expected to notice that the folder cannot be used.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->filePath("blocked")));
    ProgramManagerConversation conversation;
    QVERIFY(!conversation.OpenLink());
    QVERIFY(!conversation.ExecuteMacro("[CreateGroup(Kestro 1.11)]\r\n"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestLzCopyProgramManager)
#include "test_lzcopy_programmanager.moc"
