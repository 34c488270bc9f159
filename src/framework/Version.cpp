// The game library needs one source before the first subsystem lands.
namespace presswork {
extern const char kProductName[] = "Presswork";
}  // namespace presswork
