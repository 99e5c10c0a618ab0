/*
 * Checks the lookup of a MIME type by file extension, first in table text held in memory and then
 * through a table file on disk. Both give an empty string when nothing matches.
 */
#include "platform/http/MimeTypes.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(MimeTypes, LooksExtensionsUpInTheTable)
{
    // Covers tabs, \r\n, a comment after the extensions, a type without extensions, a blank line
    // and a last line without an end.
    const std::string table = "# comment text/plain txt\n"
                              "text/plain\t\ttxt text conf # txtx\n"
                              "image/png png\r\n"
                              "application/x-empty\n"
                              "   \n"
                              "image/jpeg jpeg jpg jpe";
    struct Case
    {
        const char* extension;
        const char* type;
    };
    // Case is ignored in extensions, and neither commented words nor type names count as one.
    const Case cases[] = {{"txt", "text/plain"},
                          {"CONF", "text/plain"},
                          {"png", "image/png"},
                          {"jpe", "image/jpeg"},
                          {"txtx", ""},
                          {"comment", ""},
                          {"", ""},
                          {"plain", ""},
                          {"application/x-empty", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::MimeTypeFromTable(table, c.extension), c.type) << c.extension;
}

TEST(MimeTypes, ReadsTheTableFile)
{
    testsupport::TempDir dir;
    testsupport::TempDir::WriteAll(dir.File("mime.types"), "audio/ogg oga ogg\n");
    EXPECT_EQ(platform::LookUpMimeType("ogg", dir.File("mime.types").c_str()), "audio/ogg");
    // A missing file gives the same empty answer as an unknown extension.
    EXPECT_EQ(platform::LookUpMimeType("ogg", dir.File("missing").c_str()), "");
}
