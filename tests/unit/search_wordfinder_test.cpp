#include "search/wordfinder.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <random>

using velnor::WordFinder;

TEST(WordFinder, everyPlacementAroundVectorBlocks_agreesWithPlainSearch) {
    // Words of many lengths, placed at every position of buffers of many sizes, so that
    // every block border and the tail after the last block are crossed.
    std::mt19937 random(17);
    for (int length : {1, 2, 3, 5, 16, 17, 31, 32, 33, 40}) {
        QByteArray word(length, '\0');
        for (char& c : word) {
            c = static_cast<char>('a' + random() % 3);
        }
        const WordFinder finder(word);
        for (int size = 0; size <= 100; ++size) {
            QByteArray text(size, '\0');
            for (char& c : text) {
                c = static_cast<char>('a' + random() % 4);
            }
            ASSERT_EQ(finder.occursIn(text.constData(), static_cast<std::size_t>(text.size())), text.contains(word))
                << length << " " << size;
            for (int at = 0; at + length <= size; ++at) {
                QByteArray placed = text;
                placed.replace(at, length, word);
                ASSERT_TRUE(finder.occursIn(placed.constData(), static_cast<std::size_t>(placed.size())))
                    << length << " " << size << " " << at;
            }
        }
    }
}

TEST(WordFinder, specialBytes_matchedExactly) {
    struct Case {
        QByteArray word;
        QByteArray text;
        bool found;
    } cases[] = {
        {QByteArray("a\0b", 3), QByteArray("xxa\0bxx", 7), true},
        {QByteArray("a\0b", 3), QByteArray("xxa\0cxx", 7), false},
        {"\xc8\x99tiin\xc8\x9b\xc4\x83", "o \xc8\x99tiin\xc8\x9b\xc4\x83 nou\xc4\x83", true},
        {"aaaa", QByteArray(100, 'a'), true},
        {"aaab", QByteArray(100, 'a'), false},
        {"Main", "int main(void)", false},
        {"x", "", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        const WordFinder finder(c.word);
        EXPECT_EQ(finder.occursIn(c.text.constData(), static_cast<std::size_t>(c.text.size())), c.found)
            << c.word.toHex().constData();
    }
}
