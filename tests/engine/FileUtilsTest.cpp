/*
 * Checks how FileUtils turns a resource name into a path and what it returns for the bytes behind
 * it: search order, refusal of names that leave the root, a decoding hook chosen by file
 * extension, and writing to the data directory. SetUp builds a small tree on disk in which
 * ui/a.txt exists both in the root and under hd with different text, so the content read tells
 * which copy was found.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "tests/support/EngineTest.h"

using namespace engine;

class FileUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = enginetest::makeTempDir("ombrelune-res");
        files()->setResourceRoot(root);
        FileUtils::createDirectory(root + "/hd/ui");
        FileUtils::createDirectory(root + "/ui");
        write(root + "/ui/a.txt", "root");
        write(root + "/hd/ui/a.txt", "hd");
        write(root + "/only-root.txt", "r");
    }
    void TearDown() override {
        enginetest::removeTree(root);
        EngineTest::TearDown();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    FileUtils* files() { return FileUtils::getInstance(); }
    std::string root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderBeforeTheRoot) {
    EXPECT_EQ(files()->getStringFromFile("ui/a.txt"), "root");
    files()->setSearchPaths({"hd"});
    EXPECT_EQ(files()->getStringFromFile("ui/a.txt"), "hd");
    EXPECT_EQ(files()->fullPathForFilename("ui/a.txt"), root + "/hd/ui/a.txt");
    // There is no such file under hd, so the lookup falls back to the root.
    EXPECT_EQ(files()->getStringFromFile("only-root.txt"), "r");
    EXPECT_TRUE(files()->isFileExist("only-root.txt"));
    EXPECT_FALSE(files()->isFileExist("nope.txt"));
    EXPECT_TRUE(files()->getDataFromFile("nope.txt").isNull());
    EXPECT_EQ(files()->getStringFromFile("nope.txt"), "");
    // A resolved absolute path under the root reads the same bytes.
    EXPECT_EQ(files()->getStringFromFile(root + "/ui/a.txt"), "root");
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheRootAreRefused) {
    std::string outside = enginetest::makeTempDir("ombrelune-outside");
    write(outside + "/secret.txt", "secret");
    // Climbs one level and enters the other directory by its last path component, a route that
    // leads to the real secret.txt when both temporary directories share a parent.
    std::string rel = "../" + outside.substr(outside.find_last_of('/') + 1) + "/secret.txt";
    enginetest::LogCapture capture;
    // Four ways out of the root: a relative climb, a climb that first enters an existing
    // directory, an absolute path and a bare "..".
    for (const std::string& name : {rel, std::string("ui/../../x"), outside + "/secret.txt", std::string("..")}) {
        EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files()->isFileExist(name)) << name;
        EXPECT_TRUE(files()->getDataFromFile(name).isNull()) << name;
    }
    EXPECT_TRUE(capture.contains("refused"));
    // Names that only look similar are fine.
    write(root + "/..hidden", "ok");
    EXPECT_EQ(files()->getStringFromFile("..hidden"), "ok");
    enginetest::removeTree(outside);
}

// Decodes in place, and only if the last 12 bytes are the mark: it cuts the mark off and XORs the
// rest with the low byte of the key, so 0x1234565d acts as 0x5d. The length test comes first
// because a smaller size would wrap around in the unsigned subtraction.
static void xorDecode(const std::string&, unsigned char* data, uint64_t* size, int key) {
    if (*size < 12 || std::memcmp(data + *size - 12, "dataencrypto", 12) != 0) return;
    *size -= 12;
    for (uint64_t i = 0; i < *size; ++i) data[i] ^= static_cast<unsigned char>(key & 0xff);
}

TEST_F(FileUtilsTest, DecodingHookAppliesByExactExtensionInBothReadPaths) {
    std::string encoded = "AB";
    for (char& c : encoded) c = static_cast<char>(c ^ 0x5d);
    encoded += "dataencrypto";
    for (const char* name : {"p.png", "p.jpg", "p.PNG", "p.plist", "p"}) write(root + "/" + name, encoded);
    write(root + "/mark.png", "dataencrypto");
    write(root + "/plain.png", "\x89PNG");

    // No hook yet: bytes come through untouched.
    EXPECT_EQ(files()->getStringFromFile("p.png"), encoded);

    files()->setDataDecodeFun(xorDecode);
    files()->setEnableDataCrypto("png", 0x1234565d);
    files()->setEnableDataCrypto("jpg", 0x1234565d);
    EXPECT_EQ(files()->getStringFromFile("p.png"), "AB");
    EXPECT_EQ(files()->getDataFromFile("p.jpg").toString(), "AB");
    EXPECT_EQ(files()->getStringFromFile(root + "/p.png"), "AB") << "absolute read path";
    EXPECT_EQ(files()->getStringFromFile("p.PNG"), encoded) << "extension comparison is exact";
    EXPECT_EQ(files()->getStringFromFile("p.plist"), encoded);
    EXPECT_EQ(files()->getStringFromFile("p"), encoded);
    Data empty = files()->getDataFromFile("mark.png");
    EXPECT_FALSE(empty.isNull());
    // A file holding nothing but the mark decodes to zero bytes, which must stay distinct from the
    // null Data of a missing file.
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(files()->getStringFromFile("plain.png"), "\x89PNG");

    // Replacing a table entry takes effect.
    files()->setEnableDataCrypto("png", 0);
    // The mark is still cut off, but XOR with 0 changes nothing, so the encoded bytes remain: 0x41
    // ^ 0x5d = 0x1c for 'A' and 0x42 ^ 0x5d = 0x1f for 'B'.
    EXPECT_EQ(files()->getStringFromFile("p.png"), std::string("\x1c\x1f"));
}

TEST_F(FileUtilsTest, WritesGoAtomicallyUnderTheWritablePath) {
    EXPECT_EQ(files()->getWritablePath(), dataDir + "/");
    ASSERT_TRUE(files()->writeStringToFile("hello", "note.txt"));
    EXPECT_EQ(files()->getStringFromFile(dataDir + "/note.txt"), "hello");
    ASSERT_TRUE(files()->writeStringToFile("bye", "note.txt"));
    EXPECT_EQ(files()->getStringFromFile(dataDir + "/note.txt"), "bye");
    // Writing and removing take a name relative to the writable path, while the reads here use the
    // absolute path.
    EXPECT_TRUE(files()->removeFile("note.txt"));
    EXPECT_FALSE(files()->isFileExist(dataDir + "/note.txt"));
}
