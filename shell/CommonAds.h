// Common's ad and reward bookkeeping (shell/Common.h): the one road between the shell and the persistent ad
// components.
#pragma once

namespace Common {

void CheckRewards();
void CreateAds();
void ShowAds();
void CallReward();
void ShowBanner();
void HideBanner();
void RewardSuccess();
void RewardFail();

}  // namespace Common
