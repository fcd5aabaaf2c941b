// Leaderboard scores and unlocked achievements of the player.
package velmora.desktop;

/**
 * Kept in "games.properties" in the writable directory: "score.&lt;board&gt;" holds the best score
 * posted to a board (a lower score does not replace it, as on the real service) and
 * "achievement.&lt;id&gt;" is "true" once unlocked.
 */
public final class PlayGames {
    private final PropertiesFile file;

    PlayGames(PropertiesFile file) {
        this.file = file;
    }

    public void postScore(String board, long score) {
        String key = "score." + board;
        String best = file.get(key);
        try {
            if (best != null && Long.parseLong(best) >= score) {
                return;
            }
        } catch (NumberFormatException e) {
            // an unreadable best score is replaced
        }
        file.set(key, Long.toString(score));
    }

    /** The best score of {@code board}, or -1 when none was posted. */
    public long bestScore(String board) {
        String best = file.get("score." + board);
        try {
            return best == null ? -1 : Long.parseLong(best);
        } catch (NumberFormatException e) {
            return -1;
        }
    }

    public void unlock(String achievement) {
        file.set("achievement." + achievement, "true");
    }

    public boolean isUnlocked(String achievement) {
        return "true".equals(file.get("achievement." + achievement));
    }
}
