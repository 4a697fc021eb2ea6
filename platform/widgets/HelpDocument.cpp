#include "HelpDocument.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
const QString topicScheme = QStringLiteral("topic:");
}

bool HelpDocument::load(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray data = file.read(HelpImageLimit + 1);
    if (data.size() > HelpImageLimit) {
        error = QStringLiteral("larger than %1 MB").arg(HelpImageLimit / (1024 * 1024));
        return false;
    }
    return parse(data, error);
}

bool HelpDocument::parse(const QByteArray& data, QString& error)
{
    *this = HelpDocument();
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("kestrohelp")) {
        error = QStringLiteral("not a help file");
        return false;
    }
    docTitle = xml.attributes().value(QLatin1String("title")).toString();
    bool haveContents = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("contents")) {
            contentsTopic.title = xml.attributes().value(QLatin1String("title")).toString();
            contentsTopic.html = xml.readElementText();
            haveContents = true;
        } else if (xml.name() == QLatin1String("topic")) {
            HelpTopic topic;
            const auto attributes = xml.attributes();
            bool numeric = false;
            topic.context = attributes.value(QLatin1String("context")).toInt(&numeric);
            topic.title = attributes.value(QLatin1String("title")).toString();
            if (!numeric || topic.context <= 0) {
                error =
                    QStringLiteral("line %1: a topic needs a context number above 0").arg(xml.lineNumber());
                return false;
            }
            if (indexByContext.contains(topic.context)) {
                error = QStringLiteral("line %1: topic %2 appears twice")
                            .arg(xml.lineNumber())
                            .arg(topic.context);
                return false;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("keyword"))
                    topic.keywords.append(xml.readElementText().simplified());
                else if (xml.name() == QLatin1String("body"))
                    topic.html = xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
            indexByContext.insert(topic.context, int(topicList.size()));
            for (const QString& keyword : std::as_const(topic.keywords)) {
                const QString key = keyword.toLower();
                keywordSpelling.insert(key, keyword);
                QList<int>& contexts = keywordIndex[key];
                if (!contexts.contains(topic.context))
                    contexts.append(topic.context);
            }
            topicList.append(topic);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    if (!haveContents) {
        error = QStringLiteral("the help file has no contents topic");
        return false;
    }
    return true;
}

const HelpTopic* HelpDocument::topic(int context) const
{
    const auto it = indexByContext.constFind(context);
    return it == indexByContext.constEnd() ? nullptr : &topicList[*it];
}

QStringList HelpDocument::keywords() const
{
    QStringList list = keywordSpelling.values();
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

QList<int> HelpDocument::topicsWithKeyword(const QString& keyword) const
{
    return keywordIndex.value(keyword.simplified().toLower());
}

QStringList HelpDocument::keywordsStartingWith(const QString& text) const
{
    const QString prefix = text.simplified();
    QStringList list;
    for (const QString& keyword : keywords())
        if (keyword.startsWith(prefix, Qt::CaseInsensitive))
            list.append(keyword);
    return list;
}

int HelpDocument::linkTarget(const QString& href)
{
    if (!href.startsWith(topicScheme))
        return -1;
    const QString target = href.mid(topicScheme.size());
    if (target == QLatin1String("contents"))
        return 0;
    bool numeric = false;
    const int context = target.toInt(&numeric);
    return numeric && context > 0 ? context : -1;
}
