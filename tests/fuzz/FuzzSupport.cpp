#include "FuzzSupport.h"

#include "AppPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& Folder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

void StartFuzzing()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestro_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    Folder() = std::make_unique<QTemporaryDir>();
    if (!Folder()->isValid())
        FuzzFailure("no temporary folder");
    qputenv("XDG_CONFIG_HOME", Folder()->path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", Folder()->path().toLocal8Bit());
    SetProgramFolder(Folder()->path());
    PrepareFuzzTarget();
}

QString FuzzFolder()
{
    return Folder()->path();
}

QString FuzzPath(const QString& name)
{
    return Folder()->filePath(name);
}

QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = FuzzPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(FuzzBytes(data, size)) != qint64(size))
        FuzzFailure("cannot write the input file");
    return path;
}

void FuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzing();
    return 0;
}
