// The SDK's shared library is made of the tree's static libraries (linked whole); this file only
// gives the target a source of its own.
namespace zafi::sdk {
[[maybe_unused]] static constexpr int kSharedLibraryAnchor = 0;
} // namespace zafi::sdk
