/*
 * Plays a store on the local disk: a purchase is answered by a dialog or a setting, written to the
 * pending file under a new transaction, and handed to processPurchase with a signed receipt. Its
 * entry leaves that file when the game returns Complete or confirms it later; otherwise the next
 * start delivers it again. Purchases are accepted only after Initialize has succeeded. Issuing and
 * validating receipts share one key file, and the validator signs again and compares. Posted work
 * holds weak pointers, so the billing object must be owned by a shared_ptr.
 */
#include "sdk/billing/DesktopBilling.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/util/KillPoints.h"

namespace sdk {
namespace Log = engine::Log;

namespace {
constexpr const char* kReceiptPrefix = "desktop-v1:";

// Writes the high four bits first, so the byte 0x3f becomes "3f" and n bytes give 2n characters.
std::string Hex(const unsigned char* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// A key is exactly 64 lowercase hex digits, the form Hex gives 32 bytes; uppercase digits do not
// pass.
bool IsKey(const std::string& key) {
  return key.size() == 64 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The store's signing key (hex) from dataDir/store_key; made, readable by the owner only,
// when create is set and there is none. Empty when there is none and it cannot be made.
std::string StoreKey(const std::string& dataDir, bool create) {
  std::string path = dataDir + "/" + DesktopBilling::kKeyFile;
  std::string key;
  // A missing file leaves key empty, which fails IsKey just as a damaged one does.
  std::ifstream(path) >> key;
  // With create set, a malformed key is replaced, and receipts signed with the old one no longer
  // validate.
  if (IsKey(key) || !create) return IsKey(key) ? key : std::string();
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    Log::Error("Desktop store: no random bytes for its signing key");
    return {};
  }
  key = Hex(bytes, sizeof bytes);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Written under a temporary name and renamed at the end, so a run stopped halfway leaves no
  // partial key under the real name. The inner block closes the stream before the rename.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << key << "\n";
    if (!out.flush()) {
      Log::Error("Desktop store: cannot write " + tmp);
      return {};
    }
  }
  ::chmod(tmp.c_str(), 0600);
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("Desktop store: cannot write " + path + ": " + ec.message());
    return {};
  }
  return key;
}

// The HMAC key is the 64 hex characters themselves, not the 32 bytes they stand for. SHA-256 gives
// 32 bytes, so a receipt is the 11-character prefix plus 64 digits, 75 characters in all.
std::string Sign(const std::string& key, const std::string& id, const std::string& transaction) {
  // The newline keeps the two parts apart: without it, "ab" with "c" would sign the same as "a"
  // with "bc".
  std::string data = id + '\n' + transaction;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), mac, &length))
    return {};
  return kReceiptPrefix + Hex(mac, length);
}
}  // namespace

std::string DesktopBilling::IssueReceipt(const std::string& dataDir, const std::string& id,
                                         const std::string& transaction) {
  // Makes the key when there is none; an empty receipt means that no key could be had or the
  // signing failed.
  std::string key = StoreKey(dataDir, true);
  return key.empty() ? std::string() : Sign(key, id, transaction);
}

bool DesktopReceiptValidator::Validate(const Product& purchase, std::string* why) const {
  // Returns false and fills in why in one step, so each check below is a single return.
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (purchase.transactionId.empty()) return refuse("the purchase has no transaction");
  if (purchase.receipt.rfind(kReceiptPrefix, 0) != 0) return refuse("the receipt is not one of this store's");
  // Does not create a key, since one made now could not have signed a receipt that already exists.
  std::string key = StoreKey(ctx_.dataDir, false);
  if (key.empty()) return refuse("the store has no signing key");
  std::string expected = Sign(key, purchase.id, purchase.transactionId);
  // The lengths are compared first because CRYPTO_memcmp reads the same count from both sides.
  // This also refuses when signing failed, as expected is then empty while the receipt has at
  // least its prefix. CRYPTO_memcmp takes the same time wherever the first difference lies.
  if (expected.size() != purchase.receipt.size() ||
      CRYPTO_memcmp(expected.data(), purchase.receipt.data(), expected.size()) != 0)
    return refuse("the receipt was not issued for this product and transaction");
  return true;
}

const char* ToString(InitFailureReason r) {
  switch (r) {
    case InitFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}
const char* ToString(PurchaseFailureReason r) {
  switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    // Shares the return below with values outside the enum.
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

// Entries of the wrong type are passed over or read as off, so a partly wrong store.json still
// yields settings.
DesktopBilling::Settings DesktopBilling::Settings::Read(const std::string& dataDir,
                                                       const std::map<std::string, std::string>& flags) {
  Settings s;
  nlohmann::json f = ReadSettingsFile(dataDir, "store.json");
  if (auto it = f.find("init"); it != f.end()) s.initFails = it->is_string() && it->get<std::string>() == "fail";
  if (auto it = f.find("prices"); it != f.end() && it->is_object())
    for (auto p = it->begin(); p != it->end(); ++p)
      if (p->is_string()) s.prices[p.key()] = p->get<std::string>();
  if (auto it = f.find("unavailable"); it != f.end() && it->is_array())
    for (auto& id : *it)
      if (id.is_string()) s.unavailable.insert(id.get<std::string>());
  std::string answer;
  if (auto it = f.find("answer"); it != f.end() && it->is_string()) answer = it->get<std::string>();
  // The flag is read after the file and wins: "decline" in the file with the flag "cancel" gives
  // Cancel. An unrecognised flag also hides the file's answer, leaving the default and a warning.
  if (auto it = flags.find("store-answer"); it != flags.end()) answer = it->second;
  if (auto it = f.find("receipt"); it != f.end()) s.badReceipts = it->is_string() && it->get<std::string>() == "bad";
  if (answer == "cancel") s.answer = Answer::Cancel;
  else if (answer == "decline") s.answer = Answer::Decline;
  else if (!answer.empty() && answer != "buy") Log::Warning("store answer must be buy, cancel or decline, got " + answer);
  return s;
}

DesktopBilling::DesktopBilling(DesktopContext ctx, Settings settings) : ctx_(std::move(ctx)), settings_(std::move(settings)) {}

// Replaces the callbacks and the catalogue, and posts the rest, so no callback runs before this
// returns. For a repeated id the last definition counts.
void DesktopBilling::Initialize(std::vector<ProductDefinition> defs, StoreCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
  products_.clear();
  for (auto& d : defs) {
    Product p;
    p.id = d.id;
    p.type = d.type;
    p.availableToPurchase = settings_.unavailable.count(d.id) == 0;
    auto price = settings_.prices.find(d.id);
    p.localizedPrice = price != settings_.prices.end() ? price->second : settings_.defaultPrice;
    products_[d.id] = p;
  }
  std::weak_ptr<DesktopBilling> weak = weak_from_this();
  PostToMain([weak] {
    auto self = weak.lock();
    if (!self) return;
    // An empty catalogue decides the reason even when store.json also refuses the start. Either
    // way initialized_ is not set here.
    if (self->settings_.initFails || self->products_.empty()) {
      auto reason = self->products_.empty() ? InitFailureReason::NoProductsAvailable : InitFailureReason::PurchasingUnavailable;
      if (self->callbacks_.initializeFailed)
        self->callbacks_.initializeFailed(reason, std::string("desktop store: ") +
                                                      (self->products_.empty() ? "no products" : "start refused by store.json"));
      return;
    }
    // The signing key exists before the first purchase can need it.
    StoreKey(self->ctx_.dataDir, true);
    // Set before the callback, so the game can look up products and start purchases from inside
    // it.
    self->initialized_ = true;
    if (self->callbacks_.initialized) self->callbacks_.initialized();
    // Purchases a killed run never completed come back now, through the same callback.
    nlohmann::json pending = ReadSettingsFile(self->ctx_.dataDir, kPendingFile);
    if (pending.contains("pending") && pending["pending"].is_array())
      for (auto& e : pending["pending"])
        if (e.is_object() && e.value("id", "") != "" && e.value("transaction", "") != "") {
          engine::killpoints::Reached("restore");
          std::string id = e["id"].get<std::string>(), transaction = e["transaction"].get<std::string>();
          // The pending file holds no receipt, so one is signed anew for the same id and
          // transaction.
          self->Deliver(id, transaction, self->Receipt(id, transaction));
        }
  });
}

std::optional<Product> DesktopBilling::FindProduct(const std::string& id) const {
  if (!initialized_) return std::nullopt;
  auto it = products_.find(id);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

// Each refusal is posted, so purchaseFailed never runs inside this call. The checks go from the
// store to the product to purchases under way, and the first that fails gives the reason.
void DesktopBilling::InitiatePurchase(const std::string& id) {
  std::weak_ptr<DesktopBilling> weak = weak_from_this();
  auto fail = [&](Product p, PurchaseFailureReason reason) {
    PostToMain([weak, p, reason] {
      if (auto self = weak.lock(); self && self->callbacks_.purchaseFailed) self->callbacks_.purchaseFailed(p, reason);
    });
  };
  // Carries only the id, and also stands in for a known product that is unavailable.
  Product unknown;
  unknown.id = id;
  if (!initialized_) return fail(unknown, PurchaseFailureReason::PurchasingUnavailable);
  auto it = products_.find(id);
  if (it == products_.end() || !it->second.availableToPurchase) return fail(unknown, PurchaseFailureReason::ProductUnavailable);
  // An open question blocks purchases of every product, while an unconfirmed delivery blocks only
  // its own id.
  if (purchasing_ || awaitingConfirm_.count(id)) return fail(it->second, PurchaseFailureReason::ExistingPurchasePending);
  // Set before the answer is asked for or posted, so a second call in the same frame is refused.
  purchasing_ = true;
  Product product = it->second;
  // Without a dialog, or when headless, the answer comes from the settings; it is read when the
  // post runs.
  if (dialog_ && !ctx_.headless) {
    dialog_->Ask(product, [weak, product](bool confirmed) {
      if (auto self = weak.lock()) self->Answered(product, confirmed);
    });
    return;
  }
  PostToMain([weak, product] {
    if (auto self = weak.lock()) self->Answered(product, self->settings_.answer == Settings::Answer::Buy);
  });
}

// Both ways of answering end here. Recording comes before delivery, so the game never gets a
// purchase before the attempt to write it to disk.
void DesktopBilling::Answered(const Product& product, bool confirmed) {
  // Cleared before any callback, so the game can start another purchase from inside one.
  purchasing_ = false;
  if (!confirmed) {
    // A refusal in the dialog takes its reason from the setting too: Decline reports
    // PaymentDeclined, Buy or Cancel reports UserCancelled.
    auto reason = settings_.answer == Settings::Answer::Decline ? PurchaseFailureReason::PaymentDeclined
                                                                : PurchaseFailureReason::UserCancelled;
    Log::Info(std::string("Desktop store: purchase of ") + product.id + " not made (" + ToString(reason) + ")");
    if (callbacks_.purchaseFailed) callbacks_.purchaseFailed(product, reason);
    return;
  }
  // Nothing is on disk yet, so a run that ends here leaves no purchase to restore.
  engine::killpoints::Reached("purchase");
  static std::mt19937_64 gen{std::random_device{}()};
  // The random part, 0 to 999999, tells apart purchases made in the same second, for example
  // "desktop-1700000000-42". RemovePending finds entries by this string.
  std::string transaction = "desktop-" + std::to_string(engine::Clock::UnixNow()) + "-" + std::to_string(gen() % 1000000);
  // On disk before delivery: a run killed from here on still gets its purchase next start.
  nlohmann::json pending = ReadSettingsFile(ctx_.dataDir, kPendingFile);
  // A missing or damaged list starts afresh as an empty array, which push_back needs.
  if (!pending.contains("pending") || !pending["pending"].is_array()) pending["pending"] = nlohmann::json::array();
  pending["pending"].push_back({{"id", product.id}, {"transaction", transaction}, {"price", product.localizedPrice}});
  WriteJsonFile(PendingPath(), pending);
  AppendEvent(ctx_.dataDir, "store", "purchase", {{"product_id", product.id}, {"price", product.localizedPrice},
                                                   {"transaction", transaction}});
  Deliver(product.id, transaction, Receipt(product.id, transaction));
}

std::string DesktopBilling::Receipt(const std::string& id, const std::string& transaction) const {
  // A bad receipt still looks like this store's, so the check has to catch the signature.
  if (settings_.badReceipts) return std::string(kReceiptPrefix) + std::string(64, '0');
  return IssueReceipt(ctx_.dataDir, id, transaction);
}

// Serves both new and restored purchases. The product data comes from the current catalogue, so a
// restored purchase shows today's price, not the one stored with it.
void DesktopBilling::Deliver(const std::string& id, const std::string& transaction, const std::string& receipt) {
  auto it = products_.find(id);
  if (it == products_.end()) {
    Log::Warning("Desktop store: a pending purchase of unknown product " + id + " is kept for later");
    return;
  }
  Product p = it->second;
  p.transactionId = transaction;
  p.receipt = receipt;
  // With no callback set the purchase counts as Pending, so it stays on disk instead of being
  // lost.
  ProcessResult r = callbacks_.processPurchase ? callbacks_.processPurchase(p) : ProcessResult::Pending;
  // Complete drops the disk entry at once; Pending keeps it and remembers the transaction, which
  // blocks buying this id again until it is confirmed.
  if (r == ProcessResult::Complete) RemovePending(transaction);
  else awaitingConfirm_[id] = transaction;
}

// Rewrites the file without the entries of this transaction. Entries that are not objects are
// carried over untouched.
void DesktopBilling::RemovePending(const std::string& transaction) {
  nlohmann::json pending = ReadSettingsFile(ctx_.dataDir, kPendingFile);
  if (!pending.contains("pending") || !pending["pending"].is_array()) return;
  nlohmann::json kept = nlohmann::json::array();
  for (auto& e : pending["pending"])
    if (!e.is_object() || e.value("transaction", "") != transaction) kept.push_back(e);
  pending["pending"] = kept;
  WriteJsonFile(PendingPath(), pending);
}

// Looks up the transaction by product id, as the caller knows only that. An id with nothing
// waiting is ignored, so confirming twice changes nothing.
void DesktopBilling::ConfirmPendingPurchase(const std::string& id) {
  auto it = awaitingConfirm_.find(id);
  if (it == awaitingConfirm_.end()) return;
  // Must come before the erase, which ends the life of the string that it points to.
  RemovePending(it->second);
  awaitingConfirm_.erase(it);
}

}  // namespace sdk
