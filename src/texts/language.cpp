#include "texts/language.h"

#include <atomic>

namespace qel {

namespace {
// Atomic because tests run several tables on their own threads in one process.
std::atomic<Language> current{Language::English};
} // namespace

Language currentLanguage() { return current.load(std::memory_order_relaxed); }

bool isCroatian() { return currentLanguage() == Language::Croatian; }

void setCurrentLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

Language languageFromIndex(int index) { return index == 0 ? Language::Croatian : Language::English; }

int languageIndex(Language language) { return language == Language::Croatian ? 0 : 1; }

} // namespace qel
