// Behaviour every PrefsStore shares, run on the memory store and on the SQLite store. Each case
// checks its values before and after reopening, which for SQLite means reading back what was
// saved in a fresh instance.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

// Has nothing to reopen, so the second check simply runs on the same object again.
class MemoryBackend {
  public:
    PrefsStore& store() { return store_; }
    void reopen() {}

  private:
    MemoryPrefsStore store_;
};

class SqliteBackend {
  public:
    PrefsStore& store() { return *store_; }
    // The old instance is closed before the new one opens, so the values must come from the file.
    // Assigning without the reset would build the new store while the old one was still open.
    // References taken from store() earlier dangle after this.
    void reopen() {
        store_.reset();
        store_ = std::make_unique<SqlitePrefsStore>(dir_.path());
    }

  private:
    // Declared before store_, whose initializer needs the path. Members are destroyed in reverse
    // order, so the database is closed before the directory object goes.
    TempDir dir_;
    std::unique_ptr<SqlitePrefsStore> store_ = std::make_unique<SqlitePrefsStore>(dir_.path());
};

// Typed tests derive from this template, so its members are reached through `this->`; without it
// the compiler would not look them up in the dependent base.
template <typename Backend>
class PrefsStoreTest : public ::testing::Test {
  protected:
    PrefsStore& store() { return backend_.store(); }

    // Runs `check` on the store as written, then again after reopening it.
    template <typename Check>
    void check_before_and_after_reopen(Check check) {
        {
            // The inner block ends this trace, so that a failure after reopening carries only the
            // second label.
            SCOPED_TRACE("before reopening");
            check(store());
        }
        backend_.reopen();
        SCOPED_TRACE("after reopening");
        check(store());
    }

  private:
    Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsStoreTest, Backends);

TYPED_TEST(PrefsStoreTest, MissingKeysReadAsDefaults) {
    // Another key is saved first, so the defaults are read from a store that is not empty.
    this->store().set_int("laps", 3);
    this->check_before_and_after_reopen([](const PrefsStore& store) {
        EXPECT_FALSE(store.has_key("volume"));
        EXPECT_EQ(store.get_int("volume"), 0);
        EXPECT_EQ(store.get_float("volume"), 0.0f);
    });
}

TYPED_TEST(PrefsStoreTest, IntsRoundTripExactly) {
    const std::vector<int> values = {
        0, 1, -1, 42, 1'000'000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (size_t i = 0; i < values.size(); ++i) {
        this->store().set_int("int-" + std::to_string(i), values[i]);
    }
    this->check_before_and_after_reopen([&](const PrefsStore& store) {
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "int-" + std::to_string(i);
            EXPECT_TRUE(store.has_key(key)) << key;
            EXPECT_EQ(store.get_int(key), values[i]) << key;
        }
    });
}

// Bits are compared because 0.0f == -0.0f would hide a lost sign. SQLite keeps REAL values as
// 8-byte doubles, which hold each float exactly, the smallest denormal included.
TYPED_TEST(PrefsStoreTest, FloatsRoundTripBitForBit) {
    using Limits = std::numeric_limits<float>;
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -3.75f,
                                       1.0f / 3.0f,
                                       Limits::max(),
                                       Limits::min(),
                                       Limits::lowest(),
                                       Limits::denorm_min(),
                                       Limits::infinity(),
                                       -Limits::infinity()};
    for (size_t i = 0; i < values.size(); ++i) {
        this->store().set_float("float-" + std::to_string(i), values[i]);
    }
    // Kept apart from the list because only its being NaN is checked, not its bits. SQLite turns a
    // NaN bound as a REAL into NULL, so a store has to take care to bring it back.
    this->store().set_float("nan", Limits::quiet_NaN());
    this->check_before_and_after_reopen([&](const PrefsStore& store) {
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "float-" + std::to_string(i);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float(key)),
                      std::bit_cast<std::uint32_t>(values[i]))
                << key << " should be " << values[i] << ", got " << store.get_float(key);
        }
        EXPECT_TRUE(store.has_key("nan"));
        EXPECT_TRUE(std::isnan(store.get_float("nan")));
    });
}

TYPED_TEST(PrefsStoreTest, SettingAgainReplacesValueAndType) {
    // This reference is good only until the reopen. The lambda's parameter of the same name refers
    // to whichever instance is current.
    PrefsStore& store = this->store();
    store.set_int("laps", 3);
    store.set_int("laps", 5);
    store.set_float("volume", 0.5f);
    store.set_float("volume", 0.25f);
    // These two keys change type in both directions. The old type's value must vanish, so get_int
    // gives 0 for a key that now holds a float.
    store.set_int("sensitivity", 2);
    store.set_float("sensitivity", 1.5f);
    store.set_float("difficulty", 0.5f);
    store.set_int("difficulty", 2);
    this->check_before_and_after_reopen([](const PrefsStore& store) {
        EXPECT_EQ(store.get_int("laps"), 5);
        EXPECT_EQ(store.get_float("volume"), 0.25f);
        EXPECT_EQ(store.get_float("sensitivity"), 1.5f);
        EXPECT_EQ(store.get_int("sensitivity"), 0);
        EXPECT_EQ(store.get_int("difficulty"), 2);
        EXPECT_EQ(store.get_float("difficulty"), 0.0f);
    });
}

// The key exists, but no conversion takes place: the int 3 reads as 0.0f rather than 3.0f, and
// 0.75f reads as 0.
TYPED_TEST(PrefsStoreTest, ReadingWithTheOtherTypeGivesTheDefault) {
    this->store().set_int("laps", 3);
    this->store().set_float("volume", 0.75f);
    this->check_before_and_after_reopen([](const PrefsStore& store) {
        EXPECT_TRUE(store.has_key("laps"));
        EXPECT_EQ(store.get_float("laps"), 0.0f);
        EXPECT_TRUE(store.has_key("volume"));
        EXPECT_EQ(store.get_int("volume"), 0);
    });
}

TYPED_TEST(PrefsStoreTest, KeysAreExactBytes) {
    using namespace std::string_view_literals;
    // Each key gets its own value, so two keys that were wrongly treated as one would show.
    const std::vector<std::string_view> keys = {
        "speed"sv,
        "Speed"sv,
        "SPEED"sv,
        "speed "sv,
        " speed"sv,
        ""sv,
        "a"sv,
        "a\0b"sv,
        "x'); DROP TABLE prefs;--"sv,
        "\"double\" and 'single' quotes"sv,
        "?1 :key @key $key"sv,
        "%_ wildcards *"sv,
        "NULL"sv,
        "v\xc3\xa9lo \xf0\x9f\x8f\x8e"sv,
        "line\nbreak\ttab"sv,
    };
    const std::string long_key(10'000, 'k');
    for (size_t i = 0; i < keys.size(); ++i) {
        // Starting at 100 keeps each value apart from 0, the answer for an absent key. If keys
        // were cut at a NUL byte, "a\0b" with 107 would overwrite the 106 stored under "a".
        this->store().set_int(keys[i], static_cast<int>(i) + 100);
    }
    this->store().set_int(long_key, 7);
    this->check_before_and_after_reopen([&](const PrefsStore& store) {
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(store.get_int(keys[i]), static_cast<int>(i) + 100)
                << "key \"" << keys[i] << "\" (" << keys[i].size() << " bytes)";
        }
        EXPECT_EQ(store.get_int(long_key), 7);
        // Six bytes, the last of them NUL, so it must not match the five-byte "speed".
        EXPECT_FALSE(store.has_key("speed\0"sv));
        // Only a prefix of the stored key that contains a quote.
        EXPECT_FALSE(store.has_key("x"));
    });
}

TYPED_TEST(PrefsStoreTest, AnEmptyViewIsTheEmptyKey) {
    // A default view has a null data pointer as well as zero length. SQLite binds a null text
    // pointer as NULL, not as empty text, so a store must make both forms the same key.
    this->store().set_int(std::string_view(), 9);
    this->check_before_and_after_reopen([](const PrefsStore& store) {
        EXPECT_TRUE(store.has_key(""));
        EXPECT_EQ(store.get_int(std::string_view()), 9);
    });
}

}  // namespace
}  // namespace lakerace
