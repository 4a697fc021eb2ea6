// The help file: topics, keywords and links read from its XML.
#include "FuzzSupport.h"

#include "HelpDocument.h"

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    HelpDocument document;
    QString error;
    if (!document.parse(bytes, error))
        return 0;
    for (const HelpTopic& topic : document.topics())
        if (document.topic(topic.context) == nullptr)
            FuzzFailure("a topic of the file is not found by its context");
    for (const QString& keyword : document.keywords())
        document.topicsWithKeyword(keyword);
    document.keywordsStartingWith(QStringLiteral("a"));
    HelpDocument::linkTarget(QString::fromUtf8(bytes));
    return 0;
}
