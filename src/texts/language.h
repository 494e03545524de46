#pragma once
// The interface language: one value the whole program reads. The menu "Language" changes it
// (applyLanguage); every text chosen later reads it at that moment.
namespace qel {

// The order of the menu "Language": entry 0 "Hrvatski", entry 1 "English".
enum class Language { Croatian = 0, English = 1 };

Language currentLanguage();
bool isCroatian();
// Only applyLanguage (and tests) call this; the menu tick follows it.
void setCurrentLanguage(Language language);

// 0 and 1 as stored in the setting "Lang"; anything else reads as English.
Language languageFromIndex(int index);
int languageIndex(Language language);

} // namespace qel
