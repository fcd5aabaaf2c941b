// Answers dialogs at once with a configured button, for headless play and tests.
package velmora.desktop;

import java.util.function.IntConsumer;

/**
 * The default answerer. Setting "alert.answer" picks the button: "positive" (the default),
 * "negative", or "none" (the dialog stays open and no answer comes). An alert without a positive
 * button is answered with the negative one, as a player could only press that.
 */
public final class AutoAlertAnswerer implements AlertAnswerer {
    @Override
    public void ask(Alert alert, IntConsumer reply) {
        String mode = Host.setting("alert.answer", "positive");
        DesktopLog.line("dialog [" + alert.title() + "] " + alert.message() + " -> " + mode);
        switch (mode) {
            case "none":
                return;
            case "negative":
                reply.accept(0);
                return;
            default:
                reply.accept(alert.kind() == Alert.Kind.ALERT && !alert.hasPositive() ? 0 : 1);
        }
    }
}
