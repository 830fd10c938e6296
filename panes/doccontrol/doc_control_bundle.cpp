// What the Document Control module exports beside its factory: the names of its two PPD options.
extern "C" {
__attribute__((visibility("default"))) extern const char kDocControlKey[] = "ARDocControl";
__attribute__((visibility("default"))) extern const char kDocColorKey[] = "ARDocColor";
}
