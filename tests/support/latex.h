#pragma once

// What the tests of LaTeX share: the messages of a translation file, a translation installed
// from a .ts file as it stands (no lrelease needed), and pdflatex run over a document.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <vector>

namespace {

// One message of a translation file (.ts): its context, source text, comment and translation.
struct Message {
    QString file;
    QString context;
    QString source;
    QString comment;
    QString translation;
};

std::vector<Message> Messages(const QString& path)
{
    std::vector<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QStringLiteral("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QStringLiteral("message")) {
            Message m{QFileInfo(path).fileName(), context, {}, {}, {}};
            while (xml.readNextStartElement()) {
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (xml.name() == QStringLiteral("source"))
                    m.source = text;
                else if (xml.name() == QStringLiteral("comment"))
                    m.comment = text;
                else if (xml.name() == QStringLiteral("translation"))
                    m.translation = text;
            }
            out.push_back(m);
        }
    }
    return out;
}

// A translation made from a .ts file as it stands, installed while it lives.
class TsTranslation : public QTranslator {
public:
    explicit TsTranslation(const QString& path)
    {
        for (const Message& m : Messages(path))
            if (!m.translation.isEmpty())
                translations_.insert(Key(m.context, m.source, m.comment), m.translation);
        QCoreApplication::installTranslator(this);
    }
    ~TsTranslation() override { QCoreApplication::removeTranslator(this); }
    TsTranslation(const TsTranslation&) = delete;
    TsTranslation& operator=(const TsTranslation&) = delete;

    bool isEmpty() const override { return translations_.isEmpty(); }
    QString translate(const char* context, const char* source, const char* comment, int) const override
    {
        return translations_.value(Key(QString::fromUtf8(context), QString::fromUtf8(source), QString::fromUtf8(comment)));
    }

private:
    static QString Key(const QString& context, const QString& source, const QString& comment)
    {
        return context + QChar(1) + source + QChar(1) + comment;
    }
    QHash<QString, QString> translations_;
};

// pdflatex's exit code (-1 where it did not run to its end) and its log.
struct Compiled {
    int exitCode = -1;
    QString log;
};

Compiled Pdflatex(const QString& pdflatex, const QString& document)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    QFile file(dir.filePath(QStringLiteral("journal.tex")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(document.toUtf8());
    file.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"), QStringLiteral("journal.tex")});
    if (!run.waitForFinished(120000))
        return {};
    QFile log(dir.filePath(QStringLiteral("journal.log")));
    Compiled out;
    out.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    if (log.open(QIODevice::ReadOnly))
        out.log = QString::fromUtf8(log.readAll());
    return out;
}

}  // namespace
