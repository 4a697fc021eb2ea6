// A file of the installation, compressed (SZDD) or not, copied through the LZ expansion.
#include "FuzzSupport.h"

#include "LZCopy.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray source = QFile::encodeName(WriteFuzzFile(QStringLiteral("input.ex_"), data, size));
    const QByteArray target = QFile::encodeName(FuzzPath(QStringLiteral("output.exe")));
    const int in = open(source.constData(), O_RDONLY);
    const int out = open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0)
        FuzzFailure("cannot open the copy's files");
    const qint64 written = LZCopy(in, out);
    const off_t length = lseek(out, 0, SEEK_END);
    close(in);
    close(out);
    if (written >= 0 && written != length)
        FuzzFailure("the copy reports another length than it wrote");
    return 0;
}
