/*
 * Ties the comment and share prompts to their configuration sections; KivPromptData keeps a
 * reference to the layout it is given, so both tables are constants that last for the whole run.
 */
#include "config/KivCommentData.h"
#include "config/KivShareData.h"

namespace {
const KivPromptData::Layout kCommentLayout{
    "comment_setting", "is_comment_enable", "comment_key", "comment_base_game_count",
    "comment_interval_count", "comment_reward", "comment_info", "null", "null"};
const KivPromptData::Layout kShareLayout{
    "share_setting", "is_share_enable", "share_key", "share_base_game_count",
    "share_interval_game_count", "share_reward_count", "share_info", "1000", "nil"};
} // namespace

KivCommentData::KivCommentData() : KivPromptData(kCommentLayout) {}
KivShareData::KivShareData() : KivPromptData(kShareLayout) {}
