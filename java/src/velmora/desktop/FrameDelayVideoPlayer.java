// The rewarded video as a wait of some frames, for headless play and tests.
package velmora.desktop;

import java.util.function.IntConsumer;

/**
 * The default player: answers after "video.delayFrames" drains (default 30) with
 * "video.watched" (default true), without showing anything.
 */
public final class FrameDelayVideoPlayer implements VideoPlayer {
    @Override
    public void play(int placement, IntConsumer finished) {
        int watched = Host.boolSetting("video.watched", true) ? 1 : 0;
        MainThread.postAfterFrames(Host.intSetting("video.delayFrames", 30), () -> finished.accept(watched));
    }
}
