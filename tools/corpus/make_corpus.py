#!/usr/bin/env python3
"""Makes the everyday conversation corpus for kivo-sim.

The sentences are what a person using the board says through a day: needs,
feelings, greetings, questions, plans, answers. A fixed list of common
phrases is joined by sentences built from templates with everyday words;
the seed is fixed, so the files are made again exactly. Every fourth
sentence goes to the held-out file, which is only used to check layouts,
never to find them.

    python3 tools/corpus/make_corpus.py tools/corpus
"""

import random
import sys

PHRASES = """\
yes please
no thank you
thank you very much
good morning
good night
how are you
i am fine thank you
i do not know
i am tired
i am hungry
i am thirsty
i am cold
i am too hot
i need the toilet
i want to go home
i want to sleep
please help me
can you help me please
wait a minute
not now
maybe later
i love you
see you tomorrow
what time is it
where are we going
who is coming today
what is for dinner
i feel sick
my head hurts
my back hurts
turn on the light
turn off the light
open the window please
close the door please
i want to watch television
can you turn it up
can you turn it down
i would like a cup of tea
i would like some coffee
can i have some water
i want something to eat
that was very nice
i did not like that
it is too loud
it is too bright
please call my mother
please call my brother
i want to talk to you
tell me a story
read me the news
what did you say
say that again please
i did not hear you
speak more slowly please
that is funny
that is not right
i am happy today
i am sad today
i miss you
how was your day
what are you doing
where is my phone
where are my glasses
can you move my chair
i want to go outside
it is a lovely day
it is raining again
is it cold outside
let us go for a walk
i want to listen to music
put the radio on please
i am bored
i am in pain
give me my medicine please
when is the doctor coming
i want to see the nurse
i have finished
i am ready
not yet
one more please
that is enough
a little more please
a little less please
i agree
i do not agree
you are right
never mind
it does not matter
good idea
well done
happy birthday
have a nice day
take care
sleep well
see you soon
come here please
go away please
leave it there
bring it here
i am sorry
excuse me
that is my favourite
can we talk later
i want to go to bed
i want to get up
please wash my hair
i want a shower
i need a blanket
my feet are cold
my hands are cold
what is the weather like
is there any post for me
who was on the phone
i want to write a letter
send a message to my sister
i will be back soon
the food was good
the food was cold
i want more soup
no more thank you
""".strip().splitlines()

PEOPLE = ["my mother", "my father", "my sister", "my brother", "my friend", "the nurse", "the doctor", "my son",
          "my daughter", "my wife", "my husband", "the carer", "my neighbour", "the teacher", "everyone"]
THINGS = ["water", "tea", "coffee", "juice", "milk", "soup", "bread", "toast", "an apple", "a banana", "some cake",
          "my book", "my phone", "the remote", "my glasses", "a pillow", "a blanket", "my jumper", "my coat",
          "the paper", "some music", "a sandwich", "an ice cream", "my bag", "a tissue", "a drink", "some biscuits",
          "my shoes", "my hat", "the newspaper"]
PLACES = ["home", "the shop", "the park", "the garden", "the hospital", "the kitchen", "bed", "town", "the beach",
          "church", "the cafe", "the library", "school", "work", "the pub", "the market"]
TIMES = ["today", "tomorrow", "tonight", "this morning", "this afternoon", "this evening", "at the weekend",
         "next week", "later", "now", "on monday", "on friday", "after lunch", "before dinner", "soon"]
FEELINGS = ["happy", "sad", "tired", "hungry", "thirsty", "cold", "hot", "bored", "worried", "excited", "fine",
            "better", "sick", "sore", "lonely", "cross", "sleepy", "ready", "busy", "comfortable"]
ACTIONS = ["watch the football", "see my family", "go for a walk", "have a bath", "play cards", "read a book",
           "listen to the radio", "ring my mother", "sit in the garden", "have a rest", "go to the shops",
           "eat my dinner", "have a drink", "change my clothes", "look at the photos", "go to sleep",
           "talk to my friend", "watch a film", "do the crossword", "write an email", "sit by the window",
           "go out for lunch", "visit my sister", "have a cup of tea", "brush my teeth"]
ADJ = ["good", "nice", "lovely", "terrible", "great", "boring", "funny", "strange", "hard", "easy", "cold", "hot",
       "wonderful", "awful", "quiet", "busy"]
DAYS = ["day", "morning", "evening", "night", "week", "weekend", "party", "dinner", "film", "game", "trip", "visit"]

TEMPLATES = [
    "i want {thing}",
    "can i have {thing} please",
    "please give me {thing}",
    "where is {thing}",
    "i would like {thing}",
    "i do not want {thing}",
    "i am {feeling}",
    "i feel {feeling} {time}",
    "i am very {feeling}",
    "are you {feeling}",
    "i want to go to {place}",
    "can we go to {place} {time}",
    "we went to {place} {time}",
    "is {person} coming {time}",
    "please tell {person}",
    "i want to see {person}",
    "when is {person} coming",
    "ask {person} to come",
    "i want to {action}",
    "can i {action} {time}",
    "let us {action}",
    "i would like to {action}",
    "i do not want to {action}",
    "shall we {action} {time}",
    "it was a {adj} {day}",
    "that was a {adj} {day}",
    "what a {adj} {day}",
    "did you have a {adj} {day}",
    "{person} is {feeling}",
    "{person} said hello",
    "thank {person} for me",
    "i am going to {place} {time}",
    "we can {action} {time}",
    "i need {thing} {time}",
    "have you seen {thing}",
    "put {thing} on the table",
    "i left {thing} at {place}",
]

FILL = {"thing": THINGS, "place": PLACES, "time": TIMES, "feeling": FEELINGS, "action": ACTIONS,
        "person": PEOPLE, "adj": ADJ, "day": DAYS}


def generated(rng, count, taken):
    out = []
    while len(out) < count:
        template = rng.choice(TEMPLATES)
        sentence = template.format(**{k: rng.choice(v) for k, v in FILL.items()})
        if sentence not in taken:
            taken.add(sentence)
            out.append(sentence)
    return out


def main(folder):
    rng = random.Random(12)
    taken = set(PHRASES)
    sentences = list(PHRASES) + generated(rng, 640 - len(PHRASES), taken)
    rng.shuffle(sentences)
    # Everyday talk repeats itself: some sentences come back, as a person
    # says them again on another day.
    repeated = rng.sample(sentences[:200], 40)
    for s in repeated:
        sentences.insert(rng.randrange(200, len(sentences)), s)
    train = [s for i, s in enumerate(sentences) if i % 4 != 3]
    held_out = [s for i, s in enumerate(sentences) if i % 4 == 3]
    for name, part in (("conversation-train.txt", train), ("conversation-heldout.txt", held_out)):
        with open("%s/%s" % (folder, name), "w") as f:
            f.write("".join(s + "\n" for s in part))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
