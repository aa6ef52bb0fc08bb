// Start-up and language-change costs of the texts and themes: parsing the shipped theme catalogue,
// laying a language file over the string table, and re-texting open labels after a change.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLangLabelTTF.h"
#include "i18n/MultiLanguageManager.h"
#include "theme/ThemeManager.h"

namespace {

std::string stringTable(int entries, const char* prefix)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<string>\n";
    for (int i = 0; i < entries; ++i) {
        xml += "  <item key=\"key_" + std::to_string(i) + "\" value=\"" + prefix + " text number " + std::to_string(i) +
               ", long enough to be a dialog line\"/>\n";
    }
    return xml + "</string>\n";
}

}  // namespace

// The shipped catalogue, as the loading step reads it.
static void BM_ThemeCatalogueParse(benchmark::State& state)
{
    engine::FileUtils::getInstance()->setResourceRoot(OMBRELUNE_ASSETS_DIR);
    const std::string json = engine::FileUtils::getInstance()->getStringFromFile("db/theme_list.json");
    if (json.empty()) {
        state.SkipWithError("db/theme_list.json not found in the generated assets");
        return;
    }
    ThemeManager themes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(themes.loadThemeListFromText(json.data(), json.size()));
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_ThemeCatalogueParse);

// One language file of 400 entries laid over a table that already holds another language.
static void BM_LanguageFileOverTable(benchmark::State& state)
{
    CStrinCfg::setStringFile("bench/none.xml");
    CStrinCfg* table = CStrinCfg::getInstance();
    const std::string first = stringTable(400, "First");
    const std::string second = stringTable(400, "Second");
    table->loadStringFromText(first.data(), first.size());
    bool flip = false;
    for (auto _ : state) {
        const std::string& next = flip ? first : second;
        benchmark::DoNotOptimize(table->loadStringFromText(next.data(), next.size()));
        flip = !flip;
    }
    delete CSingleton<CStrinCfg>::m_this;
}
BENCHMARK(BM_LanguageFileOverTable);

// The "notify_language" broadcast reaching 40 open labels, each laying out its new text.
static void BM_LanguageChangeRetexts40Labels(benchmark::State& state)
{
    engine::FileUtils::getInstance()->setResourceRoot(OMBRELUNE_ASSETS_DIR);
    CStrinCfg::setStringFile("bench/none.xml");
    CStrinCfg* table = CStrinCfg::getInstance();
    const std::string first = stringTable(40, "First");
    const std::string second = stringTable(40, "Second");
    table->loadStringFromText(first.data(), first.size());
    std::vector<MultiLangLabelTTF*> labels;
    for (int i = 0; i < 40; ++i) {
        MultiLangLabelTTF* label = MultiLangLabelTTF::create("key_" + std::to_string(i), 28, engine::Color3B(255, 255, 255));
        label->retain();
        labels.push_back(label);
    }
    bool flip = false;
    for (auto _ : state) {
        const std::string& next = flip ? first : second;
        table->loadStringFromText(next.data(), next.size());
        for (MultiLangLabelTTF* label : labels) {
            label->onLanguageNotified(nullptr);
        }
        flip = !flip;
    }
    for (MultiLangLabelTTF* label : labels) {
        label->release();
    }
    engine::AutoreleasePool::getInstance()->clear();
    delete CSingleton<CStrinCfg>::m_this;
}
BENCHMARK(BM_LanguageChangeRetexts40Labels)->Unit(benchmark::kMillisecond);
