/*
 * Carries an invite from the shared link to the paid coins, through one counter for each inviter
 * in the database. On a new install the referrer is unscrambled and, if it is an invite id, that
 * inviter's counter is raised. On the inviter's side a start reads the own counter, offers the
 * coins in a popup, pays them when the coin animation lands and then takes them off the counter.
 * Flags in the main record decide which of the two halves run at a start.
 */
#include "services/invite_reward.h"

#include <algorithm>

#include "services/invite_id.h"

namespace fm {
namespace {

// For the id QJX_ab the path is referrals, QJX_ab, Coin.
NodePath counterOf(const std::string& InviteId) { return {"referrals", InviteId, "Coin"}; }

// Anyone can write the database, so a counter may hold anything.
int coinsIn(const Value& counter) {
  constexpr double kMostCoins = 1e9;
  const double coins = counter.toNumber();
  // The cap comes before the cast, because converting a double that does not fit an int is
  // undefined. 5e12 becomes 1e9, which still leaves room to add the bonus; negative numbers and
  // NaN fail the comparison and give 0.
  return coins > 0 ? static_cast<int>(std::min(coins, kMostCoins)) : 0;
}

}  // namespace

InviteReward::InviteReward(Core& core, const DeviceServices& device, AnalyticsEvents& analytics,
                           const CoinAccount& coins)
    : core_(core),
      shareSheet_(device.shareSheet),
      database_(device.database),
      referrer_(device.referrer),
      analytics_(analytics),
      coins_(coins),
      encrptString_(std::string(constanString) + core.device.system.deviceInfo().id),
      key_(core.settings.value("inviteKey").toInt()),
      Invitepopup_(core.display.place(Layer::Notices, "Invitepopup")),
      refferalRewrdPopUp_(core.display.place(Layer::Rewards, "refferalRewrdPopUp")) {
  (*Invitepopup_)["invitebtn"].onPress(owner_, [this] { ShareFunForRefferal(); });
  (*Invitepopup_)["closebtn"].onPress(owner_, [this] { invitepopupfalse(); });
  (*refferalRewrdPopUp_)["closeBtn"].onPress(owner_, [this] { refferalRewardClaimClosefun(); });

  constexpr int kCoinLandsFrame = 14;
  Element& coin1 = (*refferalRewrdPopUp_)["coin1"];
  coin1.bindFrame(2, owner_, [this] { core_.sounds.Playsound("coincollect"); });
  // The payment hangs on this frame and not on the button, so the coins are counted when the
  // animation gets here. Rewinding to frame 1 readies the coin for another claim.
  coin1.bindFrame(kCoinLandsFrame, owner_, [this, &coin1] {
    coin1.gotoAndStop(1);
    refferalRewardcompeted();
  });
}

void InviteReward::start() {
  if (!database_.supported()) return;
  // The database has to be started before either half below uses it.
  database_.start(core_.settings.text("_databaseUrl"));
  if (!core_.record.callOnlyOnce()) gettingRefferalurl();
  if (core_.record.isShareRefferal()) checkSharedReward();
}

void InviteReward::invitepopuptrue() {
  (*Invitepopup_)["coinbox"].setText(std::to_string(refferalBonus));
  present(*Invitepopup_);
  core_.sounds.btnSoundFun();
}

void InviteReward::invitepopupfalse() {
  Invitepopup_->visible = false;
  core_.sounds.btnSoundFun();
}

void InviteReward::ShareFunForRefferal() {
  analytics_.loginvitefrends();
  // Stored at the tap, whatever becomes of the share, because it is what makes later starts look
  // for a reward.
  core_.record.isShareRefferal.store(true);
  core_.record.MainStorage();
  if (!shareSheet_.supported()) return;
  // A connection left from a share that never completed would log the next completion twice.
  sharing_.drop();
  shareSheet_.completed.connect(sharing_, [this] { share_shareCompleteHandler(); });
  core_.links.share("Reffer and Get Reward", core_.settings.text("storePage") +
                                                 "&referrer=" + xorString(encrptString_, key_));
}

void InviteReward::share_shareCompleteHandler() {
  analytics_.logsharecomplete();
  sharing_.drop();
}

void InviteReward::gettingRefferalurl() {
  referrer_.request(owner_,
                    [this](const std::string& referrer) { installReferrerEventHandler(referrer); });
}

void InviteReward::installReferrerEventHandler(const std::string& referrer) {
  vaidateUrl(referrer);
  // Set even when the referrer was no invite id, so that later starts do not ask again and an
  // inviter is not credited twice.
  core_.record.callOnlyOnce.store(true);
  core_.record.MainStorage();
}

void InviteReward::vaidateUrl(const std::string& referrer) {
  const std::string RefferalId = xorString(referrer, key_);
  if (corectRefferal(RefferalId)) readRewardFromDatabase(RefferalId);
}

void InviteReward::readRewardFromDatabase(const std::string& RefferalId) {
  // The sum is formed inside the update, from the counter as the database holds it, so credits
  // from several friends add up: 4 becomes 6.
  database_.update(counterOf(RefferalId),
                   [](const Value& counter) { return Value(coinsIn(counter) + refferalBonus); });
  disconnectSetValue();
}

void InviteReward::checkSharedReward() {
  database_.read(owner_, counterOf(encrptString_), [this](const Value& counter) {
    if (coinsIn(counter) > 0) callrefferalRewrdPopUp(coinsIn(counter));
  });
}

void InviteReward::callrefferalRewrdPopUp(int counter) {
  Tempvalue_ = counter;
  // A counter of 6 gives 3 friends, and the text reads 3X2=6.
  const int friends = counter / refferalBonus;
  Element& popup = *refferalRewrdPopUp_;
  popup["txtCoins"].setText(std::to_string(coins_.balance()));
  popup["cointxt"].setText(std::to_string(friends) + 'X' + std::to_string(refferalBonus) + '=' +
                           std::to_string(friends * refferalBonus));
  // Bound anew at each showing, because a claim takes the handler off.
  popup["claimBtn"].onPress(owner_, [this] { refferalRewardClaimFun(); });
  present(popup);
}

// Taking the handler off first keeps a second tap from claiming again while the coin is still
// moving.
void InviteReward::refferalRewardClaimFun() {
  core_.sounds.btnSoundFun();
  (*refferalRewrdPopUp_)["claimBtn"].off(Input::Press, owner_);
  (*refferalRewrdPopUp_)["coin1"].gotoAndPlay(2);
}

// Closing without a claim leaves the counter alone, so the coins are offered again at a later
// start.
void InviteReward::refferalRewardClaimClosefun() {
  core_.sounds.btnSoundFun();
  refferalRewrdPopUp_->visible = false;
}

void InviteReward::refferalRewardcompeted() {
  // Paying comes before the counter is reduced, so a stop in between leaves the credits in the
  // database and does not lose the coins.
  addcoins(Tempvalue_);
  deleteDatabase(Tempvalue_);
  disconnectSetValue();
}

void InviteReward::addcoins(int coins) {
  analytics_.logreferalrewardclaim();
  coins_.earn(coins);
  // earn changes the record without writing the file, so the write is made here.
  core_.record.MainStorage();
  (*refferalRewrdPopUp_)["txtCoins"].setText(std::to_string(coins_.balance()));
  // The popup stays another 1.5 seconds to show the new balance before the other displays follow.
  core_.scheduler.after(owner_, 1500, [this] {
    refferalRewrdPopUp_->visible = false;
    coins_.updateCoins();
  });
}

void InviteReward::deleteDatabase(int paid) {
  database_.update({"referrals", encrptString_}, [paid](const Value& node) {
    const RecordPtr entries = node.record();
    // If 6 were paid and a friend has added 2 since the read, the node holds 8 and 2 stay. With
    // nothing left an empty Value replaces the whole node.
    const int left = entries ? coinsIn(entries->get("Coin")) - paid : 0;
    return left > 0 ? Value(makeRecord({{"Coin", left}})) : Value();
  });
}

void InviteReward::disconnectSetValue() {
  database_.write({"status", encrptString_}, "connected");
  // Handed over in advance, since the app cannot write once its connection is gone.
  database_.writeOnDisconnect({"status", encrptString_}, "disconnected");
}

}  // namespace fm
