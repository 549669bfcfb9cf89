// SPDX-License-Identifier: GPL-3.0-or-later
// A French and a Spanish teacher's questions, in GIFT and as Moodle exports
// them, come in with their letters as written, changed in nothing but the
// html and the invisible spacing around French punctuation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "import/question_import.h"

namespace {

// Runs four question files with accented letters through import_questions and compares the text
// that comes out with lines written out by hand. fixture loads a file's bytes and lines_of builds
// the expected text; the test walks one table that pairs each file with its format and its text.
// The expected text is five lines a question, the right answer first and the three wrong ones
// after it, with one "----" line closing the whole. Nothing is shared between the cases, so their
// order does not matter.
std::string fixture(const std::string& name) {
    // Binary mode keeps the bytes and line ends as the file has them. The path is joined from
    // adjacent literals, so TARNWICK_SOURCE_DIR has to be a string literal.
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/import/languages/" + name, std::ios::binary);
    std::ostringstream out;
    // A file that can't be opened puts nothing in the stream, so the result is an empty string and
    // not an error; the caller has to check for it.
    out << in.rdbuf();
    return out.str();
}

// Every line gets its newline, the last one too, so the built text ends in "----\n" as the
// import's does.
std::string lines_of(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\n";
    return out;
}

}  // namespace

TEST(ImportLanguages, FrenchAndSpanishComeInWithTheirLetters) {
    // The \xC2\xA0 in two of the French Moodle questions is the UTF-8 no-break space, expected to
    // stay before the question mark; the third question there has a plain space.
    const struct {
        const char* file;
        import_format format;
        std::string text;
    } cases[] = {
        {"francais.gift.txt", import_format::gift,
         lines_of({"Quelle est la capitale de la Norvège ?",
                   "Oslo",
                   "Bergen",
                   "Trondheim",
                   "Stavanger",
                   "Quel fleuve traverse Lyon avec le Rhône ?",
                   "la Saône",
                   "la Loire",
                   "la Garonne",
                   "la Seine",
                   "En quel mois fête-t-on la prise de la Bastille ?",
                   "juillet",
                   "août",
                   "décembre",
                   "février",
                   "Combien coûte un croissant à 1,20 € acheté trois fois ?",
                   "3,60 €",
                   "3,20 €",
                   "4,00 €",
                   "2,40 €",
                   "Qui a écrit « Les Misérables » ?",
                   "Victor Hugo",
                   "Émile Zola",
                   "Honoré de Balzac",
                   "Molière",
                   "----"})},
        {"espanol.gift.txt", import_format::gift,
         lines_of({"¿Cuál es la capital de Perú?",
                   "Lima",
                   "Cuzco",
                   "Arequipa",
                   "Trujillo",
                   "¿Cuántos días tiene un año bisiesto?",
                   "366",
                   "365",
                   "364",
                   "360",
                   "¿Qué animal es el símbolo de España en las carreteras?",
                   "el toro",
                   "el águila",
                   "el lince",
                   "el oso",
                   "¿Cuál es la montaña más alta de España?",
                   "el Teide",
                   "el Mulhacén",
                   "el Aneto",
                   "la Almanzor",
                   "¡Adivina! ¿Qué es «el niño» en el océano Pacífico?",
                   "un fenómeno climático",
                   "un pez",
                   "una isla",
                   "un barco",
                   "----"})},
        {"francais.moodle.xml", import_format::moodlexml,
         lines_of({"Quelle planète est la plus proche du Soleil\xC2\xA0?", "Mercure", "Vénus", "Mars", "Jupiter",
                   "À quelle température l’eau bout-elle au niveau de la mer\xC2\xA0?", "100 °C", "90 °C", "0 °C",
                   "212 °C", "Combien de cavités compte le cœur humain ?", "quatre", "deux", "trois", "cinq", "----"})},
        {"espanol.moodle.xml", import_format::moodlexml,
         lines_of({"¿Cuántas cámaras tiene el corazón humano?", "Cuatro", "Dos", "Tres", "Cinco",
                   "¿Dónde vive el pingüino emperador?", "en la Antártida", "en el Ártico", "en Groenlandia",
                   "en Islandia", "¿Cuántos meses del año tienen 31 días?", "siete", "seis", "cinco", "ocho", "----"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = fixture(c.file);
        // Stops a missing fixture here, before it could look like a fault of the import. An ASSERT
        // leaves the whole test, so the cases after it do not run.
        ASSERT_FALSE(source.empty());
        const import_result r = import_questions(c.format, source, 0);
        ASSERT_TRUE(r.source.readable) << r.source.unreadable;
        EXPECT_EQ(r.text, c.text);
        // Equal text is not enough: the import must also count no character as changed.
        EXPECT_EQ(r.changed, 0);
        EXPECT_TRUE(r.source.problems.empty());
    }
}
