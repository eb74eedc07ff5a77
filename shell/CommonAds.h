// Common's ad and reward bookkeeping (shell/Common.h): the one road between the shell and the persistent ad
// components.
#pragma once

struct CommonAds {
  static void CheckRewards();
  static void CreateAds();
  static void ShowAds();
  static void CallReward();
  static void ShowBanner();
  static void HideBanner();
  static void RewardSuccess();
  static void RewardFail();
};
