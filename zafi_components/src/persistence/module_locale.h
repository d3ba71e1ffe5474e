#pragma once
// The user's language, from the host's "locale" key: a BCP 47 language tag ("de", "es-MX"), or
// empty for the module's own English.
#include <QString>
#include <optional>

#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

// The tag in its canonical form, with "_" read as "-" (hosts often send "de_DE"): language in
// lower case, a two-letter region in upper case ("de-de" -> "de-DE"). Null for a text that is not
// a language tag (empty, blanks, characters outside letters, digits and "-", a subtag longer than
// eight characters, a first subtag that is not two to eight letters).
[[nodiscard]] std::optional<QString> normalizedLanguageTag(const QString& text);

// The name of the catalogue that translates the module's texts for a tag: "de" or "es" by the
// language, "en_XA" for the pseudo-locale "en-XA" (every text bracketed and longer, for finding
// texts left untranslated or too long for their place); empty for English and for a language the
// module has no catalogue for, which then reads in English.
[[nodiscard]] QString catalogueForLanguage(const QString& tag);

// The keys' locale: the tag of the last "getResult" that named one; empty until then.
inline const auto moduleLocaleProvider = moduleKeysManagerProvider.select(&ModuleKeys::locale);

} // namespace zafi
