#include "platform/report/layout.h"

#include <QDir>
#include <QRegularExpression>
#include <deque>
#include <kainjow/mustache.hpp>

#include "platform/files/files.h"
#include "platform/report/column_list.h"
#include "platform/report/layout_data.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

namespace mustache = kainjow::mustache;

/// Partials that include one another would otherwise overflow the stack.
constexpr size_t deepestNesting = 40;
/// Mustache copies the text of every section that it parses, so a long text of deep sections would take gigabytes.
/// Real layouts, with their partials filled in, stay far below both: under 5 000 characters, three sections deep.
constexpr qsizetype longestText = 250'000;
constexpr int deepestSections = 20;

QString readTemplate(const QString& path) {
    return QString::fromUtf8(readFile(path));
}

/// How deep the sections of a template nest, following its changes of delimiters as Mustache does.
int sectionDepth(const QString& text) {
    static const QRegularExpression blanks("\\s+");
    QString open = "{{";
    QString close = "}}";
    int depth = 0;
    int deepest = 0;
    for (qsizetype start = text.indexOf(open); start >= 0; start = text.indexOf(open, start)) {
        start += open.size();
        const qsizetype end = text.indexOf(close, start);
        if (end < 0) break;
        const QString tag = text.sliced(start, end - start).trimmed();
        start = end + close.size();
        if (tag.size() > 1 && tag.startsWith('=') && tag.endsWith('=')) {
            const QStringList delimiters = tag.sliced(1, tag.size() - 2).split(blanks, Qt::SkipEmptyParts);
            if (delimiters.size() == 2) {
                open = delimiters[0];
                close = delimiters[1];
            }
        } else if (tag.startsWith('#') || tag.startsWith('^')) {
            deepest = std::max(deepest, ++depth);
        } else if (tag.startsWith('/')) {
            --depth;
        }
    }
    return deepest;
}

void requireBounded(const QString& text) {
    if (text.size() > longestText) throw Failure("текст макета с его частями длиннее 250 000 знаков");
    if (sectionDepth(text) > deepestSections) throw Failure("разделы макета вложены друг в друга глубже 20 уровней");
}

/// `$content` is the whole text of the section that calls the partial; `$1` to `$9` are its parts between bars.
QString withArguments(QString partial, const QString& content) {
    const QStringList parts = content.split('|');
    for (int i = 0; i < 9; ++i) partial.replace(QString("$%1").arg(i + 1), parts.value(i).trimmed());
    return partial.replace("$content", content.trimmed());
}

/// Answers Mustache's look-ups as they come, so that only what a layout names is read.
class Context : public mustache::basic_context<std::string> {
public:
    Context(const Report& report, const ReportSources& sources)
        : folder_(sources.layoutFolder), data_(report, sources) {}

    std::string render(const QString& text) const {
        if (++nesting_ > deepestNesting) throw Failure("части макета включают друг друга без конца");
        requireBounded(text);
        mustache::mustache parsed(text.toStdString());
        const std::string html = parsed.is_valid() ? parsed.render(const_cast<Context&>(*this)) : std::string();
        if (!parsed.is_valid()) throw Failure(QString::fromStdString(parsed.error_message()));
        --nesting_;
        return html;
    }

    void push(const mustache::data* item) override {
        const auto found = scopeOfItem_.find(item);
        data_.enter(found == scopeOfItem_.end() ? Scope() : found->second);
    }

    void pop() override { data_.leave(); }

    const mustache::data* get(const std::string& tag) const override {
        const QString name = QString::fromStdString(tag);
        if (name == "list") return block(tableTemplate);
        if (const auto found = data_.lookUp(name)) {
            return std::visit([this](const auto& value) { return answer(value); }, *found);
        }
        return block([&text = partial(name)](const QString& content) { return withArguments(text, content); });
    }

    /// Rendered here, where the nesting is counted; the braces of the result must not be read as tags again.
    const mustache::data* get_partial(const std::string& name) const override {
        const QString html = QString::fromStdString(render(partial(QString::fromStdString(name))));
        return &answers_.emplace_back(QString(html).replace("{{", "&#123;&#123;").toStdString());
    }

private:
    const QString& partial(const QString& name) const {
        if (!partials_.contains(name)) {
            const QString path = pathIn(folder_, "partials/" + name + ".html");
            if (!fileExists(path)) throw unknownName(name);
            partials_[name] = readTemplate(path);
        }
        return partials_[name];
    }

    const mustache::data* answer(bool truth) const { return &answers_.emplace_back(truth); }

    const mustache::data* answer(const QString& text) const {
        return text.isEmpty() ? answer(false) : &answers_.emplace_back(text.toStdString());
    }

    const mustache::data* answer(const std::vector<Scope>& scopes) const {
        const mustache::data& items = answers_.emplace_back(mustache::list(scopes.size()));
        for (size_t i = 0; i < scopes.size(); ++i) scopeOfItem_[&items.list_value()[i]] = scopes[i];
        return &items;
    }

    /// A section whose text `expand` turns into the template that is printed in its place.
    const mustache::data* block(std::function<QString(const QString&)> expand) const {
        return &answers_.emplace_back(
            mustache::lambda2([this, expand = std::move(expand)](const std::string& text, const mustache::renderer&) {
                return render(expand(QString::fromStdString(text)));
            }));
    }

    QString folder_;
    LayoutData data_;
    mutable std::map<QString, QString> partials_;
    // Mustache holds plain pointers to what it is given.
    mutable std::deque<mustache::data> answers_;
    mutable std::map<const mustache::data*, Scope> scopeOfItem_;
    mutable size_t nesting_ = 0;
};

}  // namespace

Document fillLayout(const Report& report, const ReportSources& sources) {
    const QString path = pathIn(sources.layoutFolder, report.layout + ".html");
    if (!fileExists(path)) {
        throw Failure("Нет макета отчета " + QDir::toNativeSeparators(path) +
                      ". Восстановите файл из поставки программы.");
    }
    try {
        const std::string html = Context(report, sources).render(readTemplate(path));
        return {report.layout, QString::fromStdString(html), report.continuesPageNumbers};
    } catch (const Failure& failure) {
        // The fault may as well lie in a table that the layout reads.
        throw Failure("Не удалось заполнить макет отчета " + QDir::toNativeSeparators(path) + ": " + failure.text() +
                      "\nЕсли ошибка в самом макете, исправьте его или восстановите из поставки программы.");
    }
}

}  // namespace ezu
