/*
 * Checks that a Java method descriptor parses into parameter types and a result type, that an
 * argument list can then be fitted to those parameters, and that the value readers fall back to
 * neutral results. parse() and fit() both return an optional, which is empty when the input is
 * refused.
 */
#include "engine/java/JavaSignature.h"

#include <gtest/gtest.h>

using engine::JavaArgs;
using engine::JavaSignature;
using engine::JavaType;
using engine::JavaValue;

TEST(JavaSignature, ParsesEveryShapeTheGameUses)
{
    struct Case {
        const char* descriptor;
        std::vector<JavaType> params;
        JavaType result;
    };
    const Case cases[] = {
        {"()V", {}, JavaType::Void},
        {"()Z", {}, JavaType::Boolean},
        {"()I", {}, JavaType::Int},
        {"()F", {}, JavaType::Float},
        {"()Ljava/lang/String;", {}, JavaType::String},
        {"(Ljava/lang/String;)V", {JavaType::String}, JavaType::Void},
        {"(Z)V", {JavaType::Boolean}, JavaType::Void},
        {"(I)V", {JavaType::Int}, JavaType::Void},
        {"(Ljava/lang/String;I)V", {JavaType::String, JavaType::Int}, JavaType::Void},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {JavaType::String, JavaType::String, JavaType::String}, JavaType::Void},
        {"(Ljava/lang/String;)Ljava/lang/String;", {JavaType::String}, JavaType::String},
        {"(Ljava/lang/String;Ljava/lang/String;)Z", {JavaType::String, JavaType::String}, JavaType::Boolean},
    };
    for (const Case& c : cases) {
        std::optional<JavaSignature> parsed = JavaSignature::parse(c.descriptor);
        // A failed parse must end the test here, because the next two lines dereference the
        // result. The descriptor is printed to tell which row failed.
        ASSERT_TRUE(parsed) << c.descriptor;
        EXPECT_EQ(parsed->params, c.params) << c.descriptor;
        EXPECT_EQ(parsed->result, c.result) << c.descriptor;
    }
}

TEST(JavaSignature, RefusesMalformedAndUncarriedTypes)
{
    // Some entries are broken, such as "()Ljava/lang/String" without its semicolon or "()VV" with
    // text after the result. Others are valid in Java but refused here: long, arrays and classes
    // other than String.
    for (const char* bad : {"", "V", "()", "(V)V", "(J)V", "([I)V", "(Ljava/lang/Object;)V", "()Ljava/lang/String",
                            "(I", "()VV", "(Ljava/lang/String;I)"}) {
        EXPECT_FALSE(JavaSignature::parse(bad)) << bad;
    }
}

TEST(JavaSignature, FitsArgumentsToParameters)
{
    JavaSignature sig = *JavaSignature::parse("(Ljava/lang/String;IZF)V");
    // Two arguments differ from their parameters on purpose: int 1 goes to the boolean and int 2
    // to the float.
    std::optional<JavaArgs> fitted = sig.fit({JavaValue("a"), JavaValue(3), JavaValue(1), JavaValue(2)});
    ASSERT_TRUE(fitted);
    EXPECT_EQ((*fitted)[2], JavaValue(true));   // an int 0/1 stands for a boolean
    EXPECT_EQ((*fitted)[3], JavaValue(2.0f));   // an int stands for a float

    EXPECT_FALSE(sig.fit({JavaValue("a"), JavaValue(3), JavaValue(true)}));              // too few
    EXPECT_FALSE(sig.fit({JavaValue(1), JavaValue(3), JavaValue(true), JavaValue(1.0f)}));  // int for text
    EXPECT_FALSE(sig.fit({JavaValue("a"), JavaValue(3), JavaValue(2), JavaValue(1.0f)}));  // 2 is no boolean
    EXPECT_FALSE(sig.fit({JavaValue("a"), JavaValue(1.5f), JavaValue(true), JavaValue(1.0f)}));  // float for int
}

TEST(JavaValue, ReadersGiveNeutralValuesForOtherTypes)
{
    EXPECT_EQ(JavaValue("x").asInt(), 0);
    // The readers do not convert as fit() does: an int read as a boolean is false, even when it is
    // not zero.
    EXPECT_FALSE(JavaValue(7).asBool());
    EXPECT_EQ(JavaValue(true).asString(), "");
    EXPECT_EQ(JavaValue::nullString().asString(), "");
    EXPECT_TRUE(JavaValue::nullString().isNull());
    // A null string reads as "" but stays distinct from it in comparison and in describe().
    EXPECT_NE(JavaValue::nullString(), JavaValue(""));
    EXPECT_EQ(JavaValue("x").describe(), "\"x\"");
    EXPECT_EQ(JavaValue::nullString().describe(), "null");
}
